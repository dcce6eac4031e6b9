#pragma once
// Headings on the ground plane, for the live world's characters: a yaw of 0 faces +z, 90 faces
// +x (a turn about the vertical axis, as the objects' Euler angles read).

#include "engine/math.h"

namespace platform {

class Facing {
 public:
  Facing() = delete;
  // The heading of a direction on the ground; `fallback` when it has no length there.
  static float YawOf(engine::Vec3 direction, float fallback);
  // The ground direction of a heading.
  static engine::Vec3 DirectionOf(float yawDegrees);
  // From `from` towards `to` by at most `maxDegrees`, the short way round; in -180..180.
  static float TurnTowards(float from, float to, float maxDegrees);
  // Whether `at` lies within `reach` of `from` (on the ground) and inside the arc of `arcDegrees`
  // centred on heading `yawDegrees`. A point at `from` itself counts as in front.
  static bool InArc(engine::Vec3 from, float yawDegrees, engine::Vec3 at, float reach,
                    float arcDegrees);
  // The distance on the ground.
  static float GroundDistance(engine::Vec3 a, engine::Vec3 b);
};

}  // namespace platform
