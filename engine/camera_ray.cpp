#include "engine/camera_ray.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint) {
  float width = 1280.0f, height = 720.0f;
  if (Engine* e = Engine::CurrentOrNull(); e && e->screenWidth > 0 && e->screenHeight > 0) {
    width = static_cast<float>(e->screenWidth);
    height = static_cast<float>(e->screenHeight);
  }
  Ray ray;
  if (!camera.HasObject()) return ray;
  const SceneObject& o = camera.Object();
  // -1..1 across the screen, then scaled by the half-extent of the view at distance 1.
  float nx = 2.0f * screenPoint.x / width - 1.0f;
  float ny = 2.0f * screenPoint.y / height - 1.0f;
  float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  float halfWidth = halfHeight * width / height;
  Vec3 d = o.Forward() + o.Right() * (nx * halfWidth) + o.Up() * (ny * halfHeight);
  ray.origin = o.Position();
  ray.direction = glm::normalize(d);
  return ray;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (!(len > 1e-12f)) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Up along the view: any perpendicular up will do; prefer the world's forward or right.
    r = glm::cross(std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  // Columns: where the object's right, up and forward axes point.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void LookAt(SceneObject& object, Vec3 worldTarget, Vec3 worldUp) {
  Vec3 d = worldTarget - object.Position();
  if (!(glm::length(d) > 1e-12f)) return;
  object.SetRotation(LookRotation(d, worldUp));
}

}  // namespace engine
