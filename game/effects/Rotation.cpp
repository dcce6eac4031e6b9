#include "game/effects/Rotation.h"

#include "engine/scene_object.h"
#include "engine/tween.h"

namespace game {

void Rotation::OnStart() {
  // Once: 5 degrees about its own z axis.
  Object().SetLocalRotation(Object().LocalRotation() *
                            engine::EulerToQuat(engine::Vec3(0.0f, 0.0f, 5.0f)));
  engine::Tweens::RotateAxis(Object(), 1, -1080.0f, 0.8, false)
      ->SetLoops(-1, engine::TweenLoop::Restart);
}

}  // namespace game
