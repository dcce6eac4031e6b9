#pragma once
// Vectors, orientations and Euler angles.
//
// The world is y-up. Euler angles are degrees: yaw about y, pitch about x, roll about z, composed
// as rotation = Ry · Rx · Rz (roll first, yaw last). Reading them back gives pitch in [-90, 90],
// so a pure turn about y reads back as (0, y, 0). Rotations follow the right-hand rule of the
// underlying maths library; a scene only relies on the angles it reads back, never on the sign of
// a screen direction.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Degrees (x pitch, y yaw, z roll) to an orientation.
Quat EulerToQuat(Vec3 degrees);
// Orientation to degrees, pitch in [-90, 90], yaw and roll in (-180, 180].
Vec3 QuatToEuler(Quat q);
// QuatToEuler(q).y alone: the same steps for the yaw, so the same bits, without the other two.
float YawOf(Quat q);
// Angle between two directions in degrees, 0 for a zero vector.
float AngleBetween(Vec3 a, Vec3 b);
// Euler angles compared modulo 360 within a tolerance in degrees.
bool EulerNear(Vec3 a, Vec3 b, float toleranceDegrees);

inline constexpr double kTimeTolerance = 1e-6;
// The one rule for every time comparison: a span has passed when at least span - 1e-6 s have.
inline bool TimeReached(double now, double due) { return now >= due - kTimeTolerance; }

}  // namespace engine
