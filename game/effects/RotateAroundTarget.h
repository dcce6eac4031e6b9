#pragma once
// Circles its target while facing it: each frame a straight step to its own left, then a turn to
// look at the target (so the radius slowly grows).

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class RotateAroundTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;
  float speed = 3.0f;  // world units per second

  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
