#pragma once
// The live world's kinematic character controller: moves a character's box through solid boxes
// without ever passing into one, whatever the step. The move is swept one axis at a time
// (across x, across z, then up or down), each axis stopped at the first face in its way; so a
// character slides along a wall it walks into and comes to rest on the ground it falls onto, and
// a step of any length (9 m/s over a 0.1 s frame) cannot tunnel through a thin box. A box the
// character already overlaps does not hold it, so it can always walk out; only when its feet are
// sunk shallowly into one (a world event put it down there) is it lifted onto the box first.

#include <span>

#include "engine/math.h"
#include "engine/physics.h"

namespace engine {
class SceneObject;
}

namespace platform {

// An axis-aligned box in world space.
using Box = engine::Bounds;

struct SweepResult {
  engine::Vec3 moved{0.0f};  // how far the box actually went
  bool grounded = false;     // a downward move came to rest on a box
  bool blocked = false;      // a sideways move was cut short
};

class CharacterMotor {
 public:
  // Gravity and the fastest fall, in metres and seconds.
  static constexpr float kGravity = 20.0f;
  static constexpr float kMaxFallSpeed = 50.0f;
  // Below this height nothing falls further: a character lost under the world stays put.
  static constexpr float kFloor = -200.0f;
  // A character whose feet are sunk at most this deep into a box is first lifted onto its top.
  static constexpr float kMaxLift = 1.05f;

  // A character that stays on the ground steps down at most this far onto a box below.
  static constexpr float kStepDown = 0.6f;

  // Sweeps `self` by `move` through `solids`.
  static SweepResult Sweep(const Box& self, engine::Vec3 move, std::span<const Box> solids);
  // Whether ground holds `self` up: the top of a box lies under the middle of its feet, at most
  // `kStepDown` below them (and not above its knees).
  static bool Supported(const Box& self, std::span<const Box> solids);

  // One frame of a character on `object` (its collider is its box): `walk` is the sideways
  // velocity in m/s, gravity pulls, and the solid boxes of the live world hold it. Returns what
  // the sweep met. A character without a collider moves freely.
  // With `stayOnGround`, a grounded character does not walk off an edge: the part of the walk
  // that would leave its feet without ground is dropped (it stops at the edge, or slides along
  // it). A walk that is not a finite number counts as none.
  SweepResult Step(engine::SceneObject& object, engine::Vec3 walk, float dt,
                   bool stayOnGround = false);
  // A hop: a grounded character leaves the ground going up at `upSpeed`; false in the air.
  bool Launch(float upSpeed);

  bool Grounded() const { return grounded_; }
  float FallSpeed() const { return -verticalSpeed_; }
  // Stands the character still (after a teleport, a revival).
  void Stop() { verticalSpeed_ = 0.0f; }

 private:
  float verticalSpeed_ = 0.0f;
  bool grounded_ = false;
};

}  // namespace platform
