#include "game/effects/BillboardBar.h"

#include "engine/camera_ray.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace game {

void BillboardBar::OnFrame() {
  engine::Camera* camera = m_Camera.get();
  if (camera && camera->Object().IsActive()) {
    // Looking at (own position + R forward) with R up turns the bar to the camera's facing, which
    // the camera works out once a frame for every bar; the bar's own turn is then one rotation.
    engine::SceneObject& self = Object();
    std::uint64_t stamp = camera->FacingStamp();
    engine::Quat parent = self.Parent() ? self.Parent()->Rotation() : engine::Quat(1, 0, 0, 0);
    if (turned_.camera == camera && turned_.facingStamp == stamp && turned_.parent == parent)
      return;
    self.SetRotation(camera->Facing());
    turned_.camera = camera;
    turned_.facingStamp = stamp;
    turned_.parent = parent;
    return;
  }
  m_Camera = engine::Camera::Main();
  if (auto* canvas = Object().Get<engine::Canvas>()) canvas->renderCamera = m_Camera;
}

}  // namespace game
