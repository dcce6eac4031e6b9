/*
 * Places a camera behind and above its target in a live world, keeping its own yaw between frames.
 * Dragging the look pad turns that yaw, and in the "Riding" state it also swings towards the
 * horse's heading at a limited rate.
 */
#include "platform/MeleeCamera.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/trace.h"
#include "platform/Facing.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeTouchPad.h"

namespace platform {

// An unknown name changes nothing, and naming the current state again leaves no trace.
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
  if (!LiveWorld::Enabled()) return;
  const engine::SceneObject* follow = target.get();
  const engine::SceneObject* horse = ridingTarget.get();
  // With the horse missing or inactive, the camera keeps following the ordinary target.
  const bool riding = State() == "Riding" && horse && horse->IsActive();
  if (riding) follow = horse;
  if (!follow) return;
  const float dt = static_cast<float>(engine::Time::Delta());
  if (!following_) {
    following_ = true;
    yaw_ = startYaw ? *startYaw : follow->Euler().y;
  }
  if (const MeleeTouchPad* pad = lookPad.get(); pad && pad->Dragging()) {
    yaw_ = std::remainder(yaw_ + pad->Axes().x * orbitDegreesPerAxis, 360.0f);
  }
  if (riding) {
    yaw_ = Facing::TurnTowards(yaw_, horse->Euler().y, ridingTurnDegreesPerSecond * dt);
  }
  float back = riding ? ridingDistance : distance;
  float up = riding ? ridingHeight : height;
  // At yaw 0, with back 4 and up 2, the camera sits at the target plus (0, 2, -4).
  Object().SetPosition(follow->Position() - Facing::DirectionOf(yaw_) * back +
                       engine::Vec3(0.0f, up, 0.0f));
  Object().SetEuler(engine::Vec3(pitchDegrees, yaw_, 0.0f));
}

const std::string& MeleeCamera::State() const {
  static const std::string none;
  return current_ < states.size() ? states[current_] : none;
}

}  // namespace platform
