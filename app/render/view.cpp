/*
 * Builds view and projection matrices from a scene camera, maps world points to canvas pixels with
 * them, and picks the camera to look through. The matrices are a snapshot, so a camera that moves
 * needs a new one.
 */
#include "app/render/view.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace app::render {

using engine::Mat4;
using engine::Vec3;

ViewCamera ViewCamera::Of(const engine::Camera& camera, float aspect, float shake, float time) {
  ViewCamera v;
  const engine::SceneObject& o = camera.Object();
  v.eye = o.Position();
  v.right = o.Right();
  v.up = o.Up();
  v.forward = o.Forward();
  if (shake > 0.0f) {
    // Moved before the view matrix is filled, so the translation below includes the shake.
    v.eye += v.right * (shake * std::sin(time * 71.0f)) + v.up * (shake * std::cos(time * 53.0f));
  }
  float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  // Eye space from the camera's own axes: its right to the screen's right, its up to the top,
  // ahead into the screen (-z in GL's eye space).
  v.view = Mat4(1.0f);
  for (int i = 0; i < 3; ++i) {
    v.view[i][0] = v.right[i];
    v.view[i][1] = v.up[i];
    v.view[i][2] = -v.forward[i];
  }
  // The eye's offset along each axis, so the eye lands at the origin; the last sign is plus
  // because that row holds the negated forward.
  v.view[3][0] = -glm::dot(v.right, v.eye);
  v.view[3][1] = -glm::dot(v.up, v.eye);
  v.view[3][2] = glm::dot(v.forward, v.eye);
  v.projection =
      glm::perspective(glm::radians(fov), aspect > 0 ? aspect : 16.0f / 9.0f, kNear, kFar);
  return v;
}

bool ViewCamera::Project(Vec3 world, float width, float height, engine::Vec2& out) const {
  glm::vec4 c = projection * view * glm::vec4(world, 1.0f);
  // w is the distance ahead of the eye; this also keeps the division away from zero.
  if (c.w <= kNear) return false;
  float x = c.x / c.w, y = c.y / c.w;
  out = {(x + 1.0f) * 0.5f * width, (1.0f - y) * 0.5f * height};
  return true;
}

const engine::Camera* ActiveCamera(const engine::Engine& engine) {
  const engine::Camera* main = nullptr;
  const engine::Camera* over = nullptr;
  for (const engine::Camera* c : engine.cameras) {
    if (!c->HasObject() || !c->Enabled() || !c->Object().IsActive()) continue;
    if (c->Object().Tag() == engine::kMainCameraTag) {
      if (!main) main = c;
    } else {
      // The last such camera in the list wins, but the first main one.
      over = c;
    }
  }
  return over ? over : main;
}

}  // namespace app::render
