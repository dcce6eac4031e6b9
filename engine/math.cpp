/*
 * Converts between Euler degrees and quaternions by way of rotation matrices, and measures and
 * compares angles.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Quat EulerToQuat(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  // The matrix call takes yaw first, whereas the vector keeps pitch in x.
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

Vec3 QuatToEuler(Quat q) {
  float yaw = 0, pitch = 0, roll = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
  Vec3 d = glm::degrees(Vec3(pitch, yaw, roll));
  // Tiny values left by the decomposition read as 0 rather than -0.000001.
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-4f) d[i] = 0.0f;
  }
  return d;
}

float YawOf(Quat q) {
  // mat4_cast copies mat3_cast's entries, and the yaw is the decomposition's first angle.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float d = glm::degrees(glm::atan2<float, glm::defaultp>(m[2][0], m[2][2]));
  // Must keep the same cutoff as QuatToEuler, or the two differ near zero.
  return std::abs(d) < 1e-4f ? 0.0f : d;
}

float AngleBetween(Vec3 a, Vec3 b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12f || lb < 1e-12f) return 0.0f;
  // Rounding can push the ratio just past 1, where acos gives NaN.
  float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

bool EulerNear(Vec3 a, Vec3 b, float tol) {
  for (int i = 0; i < 3; ++i) {
    float d = std::fmod(std::abs(a[i] - b[i]), 360.0f);
    // 359 and 1 differ by 358, so the shorter way round, 2, is tested.
    if (std::min(d, 360.0f - d) > tol) return false;
  }
  return true;
}

}  // namespace engine
