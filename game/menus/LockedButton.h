#pragma once
// A button that cannot be pressed while a lock overlay is shown (a locked level's Play): at every
// frame its interactable flag follows the lock, so it looks disabled and takes no tap. The
// controller's own check of the stored level stays the rule; this only shows it.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class LockedButton : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> lock;  // designer-set

  void OnStart() override { Follow(); }
  void OnFrame() override { Follow(); }

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void Follow();
};

}  // namespace game
