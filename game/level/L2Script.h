#pragma once
// Level 2: the first time the level's hint action is done, the hint goes and the attack, block
// and movement controls come up.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class L2Script : public engine::Behaviour {
 public:
  static engine::Ref<L2Script> Static;

  // Designer-set: the level-2 hint.
  engine::Ref<engine::SceneObject> tag;

  void OnStart() override;
  void Publish(engine::Operations& ops) override;

  void Locked();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool once = false;
};

}  // namespace game
