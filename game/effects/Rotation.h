#pragma once
// A prop that tilts a little and spins fast about the world's up axis: three turns every 0.8 s.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class Rotation : public engine::Behaviour {
 public:
  void OnStart() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
