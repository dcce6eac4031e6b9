#pragma once
// Level 7: its gate opens as soon as the level starts.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class L7Script : public engine::Behaviour {
 public:
  static engine::Ref<L7Script> Static;

  // Designer-set: the gate.
  engine::Ref<engine::SceneObject> door1;
  engine::Ref<engine::SceneObject> door2;

  void OnStart() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
