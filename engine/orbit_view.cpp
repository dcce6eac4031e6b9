#include "engine/orbit_view.h"

#include <cmath>

#include "engine/camera_ray.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

void OrbitView::OnFrame() { Advance(Engine::Current().GetClock().RealDeltaTime()); }

void OrbitView::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return;
  // Kept within one turn so that a menu left open for days does not lose precision.
  angle = static_cast<float>(std::fmod(
      static_cast<double>(angle) + static_cast<double>(degreesPerSecond) * seconds, 360.0));
  Place();
}

void OrbitView::Place() {
  if (!HasObject()) return;
  const float a = angle * 3.14159265f / 180.0f;
  const Vec3 eye = centre + Vec3(-std::sin(a) * radius, height, -std::cos(a) * radius);
  Object().SetPosition(eye);
  const Vec3 ahead = centre - eye;
  if (ahead.x * ahead.x + ahead.y * ahead.y + ahead.z * ahead.z > 1e-6f) {
    Object().SetRotation(LookRotation(ahead));
  }
}

}  // namespace engine
