#pragma once
// Turns its object towards the point under the pointer: the point on the main camera's pointer
// ray at half the object's distance from the camera.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class MouseLookAt : public engine::Behaviour {
 public:
  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
