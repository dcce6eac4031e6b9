#pragma once
// Removes its own object a set time after the object starts (defeated enemies get one).

#include <memory>

#include "engine/behaviour.h"

namespace game {

class DestroyObject : public engine::Behaviour {
 public:
  // Designer-set: seconds of scaled time.
  float time = 4.0f;

  void OnStart() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine RemoveLater(double seconds);
};

}  // namespace game
