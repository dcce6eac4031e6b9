#pragma once
// Two cameras and a canvas toggled with the number keys: "2" shows the second camera without the
// canvas, "1" the first with it; when both go down in one frame, "1" wins.

#include <memory>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class SwitchCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> camera1;
  engine::Ref<engine::Camera> camera2;
  engine::Ref<engine::SceneObject> MyCanvas;

  void OnStart() override;
  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void Show(bool first);
};

}  // namespace game
