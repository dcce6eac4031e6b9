#pragma once
// Switches its own object off a set time after the object starts, once per lifetime.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class DisableObject : public engine::Behaviour {
 public:
  // Designer-set: seconds of scaled time.
  float time = 1.0f;

  void OnStart() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine HideLater(double seconds);
};

}  // namespace game
