#include "platform/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics.h"
#include "engine/scene_object.h"
#include "platform/SolidBox.h"

namespace platform {

namespace {

// Faces closer than this count as touching, not overlapping: world positions run to about a
// thousand metres, where a float is good to a tenth of a millimetre.
constexpr float kSkin = 1e-3f;

bool Overlap(const Box& a, const Box& b, int axis) {
  return a.min[axis] < b.max[axis] - kSkin && a.max[axis] > b.min[axis] + kSkin;
}

// How far `self` may go along `axis` towards `d` before a face of `solid` stops it.
float Clip(const Box& self, const Box& solid, int axis, float d) {
  for (int other = 0; other < 3; ++other) {
    if (other != axis && !Overlap(self, solid, other)) return d;
  }
  if (d > 0 && self.max[axis] <= solid.min[axis] + kSkin) {
    return std::min(d, std::max(0.0f, solid.min[axis] - self.max[axis]));
  }
  if (d < 0 && self.min[axis] >= solid.max[axis] - kSkin) {
    return std::max(d, std::min(0.0f, solid.max[axis] - self.min[axis]));
  }
  return d;  // already inside, or moving away
}

}  // namespace

SweepResult CharacterMotor::Sweep(const Box& self, engine::Vec3 move, std::span<const Box> solids) {
  SweepResult result;
  Box box = self;
  // Feet sunk a little into a box (a character put down by a world event) come up onto its top
  // first, rather than fall on through it.
  float lift = 0.0f;
  for (const Box& s : solids) {
    bool inside = Overlap(box, s, 0) && Overlap(box, s, 1) && Overlap(box, s, 2);
    if (inside && s.max.y - box.min.y <= kMaxLift) lift = std::max(lift, s.max.y - box.min.y);
  }
  if (lift > 0.0f) {
    box.min.y += lift;
    box.max.y += lift;
    result.moved.y = lift;
    result.grounded = true;
    if (move.y < 0.0f) move.y = 0.0f;
  }
  // Sideways first, then vertically: walking off an edge drops in the same frame.
  constexpr int kOrder[3] = {0, 2, 1};
  for (int axis : kOrder) {
    float d = move[axis];
    if (d == 0.0f) continue;
    for (const Box& s : solids) d = Clip(box, s, axis, d);
    box.min[axis] += d;
    box.max[axis] += d;
    result.moved[axis] += d;
    if (d != move[axis]) {
      if (axis == 1) {
        result.grounded = result.grounded || move[axis] < 0;
      } else {
        result.blocked = true;
      }
    }
  }
  return result;
}

bool CharacterMotor::Supported(const Box& self, std::span<const Box> solids) {
  const float x = (self.min.x + self.max.x) * 0.5f, z = (self.min.z + self.max.z) * 0.5f;
  const float feet = self.min.y;
  for (const Box& s : solids) {
    if (x < s.min.x || x > s.max.x || z < s.min.z || z > s.max.z) continue;
    if (s.max.y <= feet + kSkin + kMaxLift * 0.5f && s.max.y >= feet - kStepDown) return true;
  }
  return false;
}

bool CharacterMotor::Launch(float upSpeed) {
  if (!grounded_ || !(upSpeed > 0.0f) || !std::isfinite(upSpeed)) return false;
  verticalSpeed_ = upSpeed;
  grounded_ = false;
  return true;
}

SweepResult CharacterMotor::Step(engine::SceneObject& object, engine::Vec3 walk, float dt,
                                 bool stayOnGround) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return {};
  if (!std::isfinite(walk.x) || !std::isfinite(walk.z)) walk = engine::Vec3(0.0f);
  verticalSpeed_ = std::max(verticalSpeed_ - kGravity * dt, -kMaxFallSpeed);
  engine::Vec3 move(walk.x * dt, verticalSpeed_ * dt, walk.z * dt);
  engine::Vec3 at = object.Position();
  if (at.y + move.y < kFloor) move.y = std::min(0.0f, kFloor - at.y);

  const engine::Collider* body = object.Get<engine::Collider>();
  SweepResult result;
  if (body && body->Enabled() && !body->isTrigger) {
    const std::vector<Box>& solids = SolidBox::StandingThisFrame();
    const Box box = body->WorldBounds();
    if (stayOnGround && grounded_ && (move.x != 0.0f || move.z != 0.0f)) {
      // Each way along the ground is kept only where the feet stay over ground.
      auto holds = [&](float dx, float dz) {
        Box moved = box;
        moved.min.x += dx, moved.max.x += dx, moved.min.z += dz, moved.max.z += dz;
        return Supported(moved, solids);
      };
      if (!holds(move.x, move.z)) {
        if (holds(move.x, 0.0f)) {
          move.z = 0.0f;
        } else if (holds(0.0f, move.z)) {
          move.x = 0.0f;
        } else {
          move.x = move.z = 0.0f;
        }
      }
    }
    result = Sweep(box, move, solids);
  } else {
    result.moved = move;
  }
  // A character that stays where it is leaves its placement (and every cache that hangs on it)
  // untouched.
  if (result.moved != engine::Vec3(0.0f)) object.SetPosition(at + result.moved);
  grounded_ = result.grounded;
  if (grounded_ || (move.y > 0 && result.moved.y != move.y)) verticalSpeed_ = 0.0f;
  return result;
}

}  // namespace platform
