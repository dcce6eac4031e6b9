#include "platform/Facing.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kDegrees = 57.29577951308232f;
constexpr float kTiny = 1e-6f;
}  // namespace

float Facing::YawOf(engine::Vec3 d, float fallback) {
  // Not a number (nor a length to speak of) has no heading.
  if (!(d.x * d.x + d.z * d.z >= kTiny) || !std::isfinite(d.x) || !std::isfinite(d.z)) {
    return fallback;
  }
  return std::atan2(d.x, d.z) * kDegrees;
}

engine::Vec3 Facing::DirectionOf(float yaw) {
  if (!std::isfinite(yaw)) yaw = 0.0f;
  float r = yaw / kDegrees;
  return engine::Vec3(std::sin(r), 0.0f, std::cos(r));
}

float Facing::TurnTowards(float from, float to, float maxDegrees) {
  // A heading that is not a number never spreads: the turn keeps what is finite.
  if (!std::isfinite(from)) from = std::isfinite(to) ? to : 0.0f;
  if (!std::isfinite(to)) to = from;
  if (std::isnan(maxDegrees)) maxDegrees = 0.0f;
  float diff = std::remainder(to - from, 360.0f);
  float step = std::clamp(diff, -maxDegrees, maxDegrees);
  return std::remainder(from + step, 360.0f);
}

float Facing::GroundDistance(engine::Vec3 a, engine::Vec3 b) {
  float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

bool Facing::InArc(engine::Vec3 from, float yaw, engine::Vec3 at, float reach, float arc) {
  float distance = GroundDistance(from, at);
  if (distance > reach) return false;
  if (distance < kTiny) return true;
  float toward = YawOf(at - from, yaw);
  return std::fabs(std::remainder(toward - yaw, 360.0f)) <= arc * 0.5f + 1e-3f;
}

}  // namespace platform
