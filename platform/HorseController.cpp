/*
 * Takes a rider through a fixed cycle of mounting and dismounting, and in a live world keeps the
 * horse under its rider. The four start and end calls must come in order: each goes through
 * Advance, which returns an empty string on success or the reason for refusal. OnFrame reads the
 * same phase to decide whether the horse follows, then picks a gait from the ground covered.
 */
#include "platform/HorseController.h"

#include <cstdio>

#include "engine/model_look.h"
#include "platform/Facing.h"
#include "platform/Listeners.h"
#include "platform/LiveClock.h"
#include "platform/LiveWorld.h"

namespace platform {

namespace {
const char* Describe(HorseController::Phase phase) {
  switch (phase) {
    case HorseController::Phase::OnFoot:
      return "the rider is on foot";
    case HorseController::Phase::Mounting:
      return "the rider is mounting";
    case HorseController::Phase::Riding:
      return "the rider is riding";
    case HorseController::Phase::Dismounting:
      return "the rider is dismounting";
  }
  return "";
}
}  // namespace

void HorseController::Publish(engine::Operations& ops) {
  ops.Add("Trot", &HorseController::Trot);
  ops.Add("Run", &HorseController::Run);
}

std::string HorseController::Advance(Phase from, Phase to,
                                     const std::vector<engine::Listener>& listeners) {
  if (phase_ != from) return Describe(phase_);
  // Set before the listeners are raised, so one that calls back into this controller meets the new
  // phase.
  phase_ = to;
  Raise(listeners);
  return {};
}

// Empty when the rider may mount: always in a scripted world, within reach in a live one.
std::string HorseController::OutOfReach() const {
  if (!LiveWorld::Runs().horseCarries) return {};
  const engine::SceneObject* r = rider.get();
  if (!r) return "the horse has no rider";
  float away = Facing::GroundDistance(r->Position(), Object().Position());
  if (away <= reach) return {};
  char text[96];
  std::snprintf(text, sizeof text, "the horse is %.1f m away (mounting needs it within %g m)",
                static_cast<double>(away), static_cast<double>(reach));
  return text;
}

std::string HorseController::StartMount() {
  // Distance is checked only on foot; in other phases Advance refuses and names the phase instead.
  if (phase_ == Phase::OnFoot) {
    if (std::string why = OutOfReach(); !why.empty()) return why;
  }
  return Advance(Phase::OnFoot, Phase::Mounting, onStartMount);
}

void HorseController::OnFrame() {
  if (!LiveWorld::Runs().horseCarries) return;
  const engine::SceneObject* r = rider.get();
  if (phase_ == Phase::Riding && r) {
    Object().SetPosition(r->Position());
    Object().SetRotation(r->Rotation());
  }
  const float dt = static_cast<float>(LiveClock::Delta());
  // Read after the horse is put on its rider, so carried ground counts towards its speed.
  const engine::Vec3 at = Object().Position();
  // For example, 0.5 m in 0.1 s is 5 m/s and shows Move; 4 m gives 40, is cut to 0 and shows Idle.
  float speed = dt > 0.0f ? Facing::GroundDistance(last_, at) / dt : 0.0f;
  // No time has passed, so no speed can be measured: the pose's own speed is reused.
  if (!(dt > 0.0f)) {
    if (const engine::ModelPose* pose = pose_.Pose()) speed = pose->speed;
  }
  // A step too long for a gallop is a jump of the horse to its rider (a mount): no gait.
  if (speed > 30.0f) speed = 0.0f;
  last_ = at;
  pose_.Show(Object(), speed > 0.2f ? engine::ModelAction::Move : engine::ModelAction::Idle, 0.0f,
             speed, false, dt);
}
std::string HorseController::EndMount() {
  return Advance(Phase::Mounting, Phase::Riding, onEndMount);
}
std::string HorseController::StartDismount() {
  return Advance(Phase::Riding, Phase::Dismounting, onStartDismount);
}
std::string HorseController::EndDismount() {
  return Advance(Phase::Dismounting, Phase::OnFoot, onEndDismount);
}

}  // namespace platform
