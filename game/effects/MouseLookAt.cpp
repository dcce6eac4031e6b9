/*
 * Aims the object anew each frame, so it follows the pointer, the camera and its own movement.
 */
#include "game/effects/MouseLookAt.h"

#include <glm/geometric.hpp>

#include "engine/animator.h"
#include "engine/camera_ray.h"
#include "engine/engine.h"

namespace game {

void MouseLookAt::OnFrame() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;  // a scene error: nothing to look through
  engine::Ray ray = engine::ScreenPointToRay(*camera, engine::Input::PointerPosition());
  // With d at 10 the ray is asked for its point at 5.
  float d = glm::distance(Object().Position(), camera->Object().Position());
  engine::LookAt(Object(), ray.GetPoint(d * 0.5f));
}

}  // namespace game
