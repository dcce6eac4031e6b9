/*
 * Places the camera once per frame from a followed object and a heading kept between frames.
 * OnFrame picks the target or the horse, updates the heading from drags and riding, and works out
 * a place behind the shoulder. ClearOfWalls then shortens the line from the head to that place
 * where a box crosses it. The selected state decides whether the horse is followed.
 */
#include "platform/MeleeCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/trace.h"
#include "platform/Facing.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeTouchPad.h"
#include "platform/SolidBox.h"

namespace platform {

void MeleeCamera::ChangeState(std::string_view name) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i] != name) continue;
    if (i == current_) return;
    current_ = i;
    engine::Trace("camera.state", states[i]);
    return;
  }
}

void MeleeCamera::OnFrame() {
  if (!LiveWorld::Runs().cameraFollows) return;
  const engine::SceneObject* follow = target.get();
  const engine::SceneObject* horse = ridingTarget.get();
  const bool riding = State() == "Riding" && horse && horse->IsActive();
  if (riding) follow = horse;
  if (!follow) return;
  const float dt = static_cast<float>(engine::Time::Delta());
  // The starting heading is taken once, on the first followed frame, and replaces any heading set
  // before it.
  if (!following_) {
    following_ = true;
    yaw_ = startYaw ? *startYaw : follow->Euler().y;
  }
  if (const MeleeTouchPad* pad = lookPad.get(); pad && pad->Dragging()) {
    // The remainder keeps the heading within -180 to 180: 170 plus a full axis of 25 gives 195,
    // stored as -165.
    yaw_ = std::remainder(yaw_ + pad->Axes().x * orbitDegreesPerAxis, 360.0f);
  }
  if (riding) {
    yaw_ = Facing::TurnTowards(yaw_, horse->Euler().y, ridingTurnDegreesPerSecond * dt);
  }
  const float back = riding ? ridingDistance : distance;
  const float up = riding ? ridingHeight : height;
  const float side = riding ? ridingShoulder : shoulder;
  const engine::Vec3 ahead = Facing::DirectionOf(yaw_);
  const engine::Vec3 right(ahead.z, 0.0f, -ahead.x);
  const engine::Vec3 feet = follow->Position();
  const engine::Vec3 head = feet + engine::Vec3(0.0f, headHeight, 0.0f);
  // At heading 0 with the default distances and feet at the origin, this is (0.9, 2.3, -4.2).
  const engine::Vec3 wanted = feet - ahead * back + right * side + engine::Vec3(0.0f, up, 0.0f);
  Object().SetPosition(ClearOfWalls(head, wanted, wallMargin));
  Object().SetEuler(engine::Vec3(pitchDegrees, yaw_, 0.0f));
}

engine::Vec3 MeleeCamera::ClearOfWalls(engine::Vec3 head, engine::Vec3 wanted, float margin) {
  const engine::Vec3 line = wanted - head;
  const float length = std::sqrt(line.x * line.x + line.y * line.y + line.z * line.z);
  if (length <= 1e-4f) return wanted;
  float nearest = 1.0f;  // the fraction of the line that is clear
  for (const Box& box : SolidBox::StandingThisFrame()) {
    // A box around the head itself (the ground the target stands in, say) is no wall.
    bool inside = true;
    for (int i = 0; i < 3; ++i) inside = inside && head[i] > box.min[i] && head[i] < box.max[i];
    if (inside) continue;
    // Slab test of the segment against the box grown by the margin.
    float enter = 0.0f, leave = 1.0f;
    bool misses = false;
    for (int i = 0; i < 3 && !misses; ++i) {
      const float lo = box.min[i] - margin, hi = box.max[i] + margin;
      // Nearly parallel to this pair of faces, the line would divide by almost zero; it misses
      // unless the head already lies between them.
      if (std::abs(line[i]) < 1e-6f) {
        misses = head[i] < lo || head[i] > hi;
        continue;
      }
      float t0 = (lo - head[i]) / line[i], t1 = (hi - head[i]) / line[i];
      if (t0 > t1) std::swap(t0, t1);
      // The box is entered at the latest of the three axis entries. With z running from 0 to -4
      // and a grown face at -1.75, that axis enters at 0.4375.
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
      misses = enter > leave;
    }
    if (!misses && enter < nearest) nearest = enter;
  }
  return head + line * nearest;
}

const std::string& MeleeCamera::State() const {
  // Static, so the returned reference stays valid when there is no selected state.
  static const std::string none;
  return current_ < states.size() ? states[current_] : none;
}

}  // namespace platform
