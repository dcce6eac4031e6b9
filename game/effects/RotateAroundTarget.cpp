/*
 * Steps the object sideways, then turns it to face the target, so the next step starts from the
 * new facing.
 */
#include "game/effects/RotateAroundTarget.h"

#include "engine/camera_ray.h"
#include "engine/engine.h"

namespace game {

void RotateAroundTarget::OnFrame() {
  engine::SceneObject* t = target.get();
  // Without a target the object stands still.
  if (!t) return;
  engine::SceneObject& self = Object();
  // Along its own left direction.
  engine::Vec3 left = self.Rotation() * engine::Vec3(-1.0f, 0.0f, 0.0f);
  self.SetPosition(self.Position() + left * (speed * static_cast<float>(engine::Time::Delta())));
  engine::LookAt(self, t->Position());
}

}  // namespace game
