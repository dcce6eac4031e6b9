/*
 * Turns the object every frame to match the camera's forward and up directions.
 */
#include "game/effects/BillboardBar.h"

#include "engine/camera_ray.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace game {

void BillboardBar::OnFrame() {
  engine::Camera* camera = m_Camera.get();
  if (camera && camera->Object().IsActive()) {
    engine::Quat r = camera->Object().Rotation();
    engine::SceneObject& self = Object();
    // The target lies one unit ahead of the bar itself, not at the camera, so bars off to the side
    // stay parallel too.
    engine::LookAt(self, self.Position() + r * engine::Vec3(0.0f, 0.0f, 1.0f),
                   r * engine::Vec3(0.0f, 1.0f, 0.0f));
    return;
  }
  // Also reached when the camera's object is inactive; while none is found, the search repeats
  // each frame.
  m_Camera = engine::Camera::Main();
  if (auto* canvas = Object().Get<engine::Canvas>()) canvas->renderCamera = m_Camera;
}

}  // namespace game
