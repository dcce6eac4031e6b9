#include "platform/SwordSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace platform {

namespace {
constexpr float kRadians = 0.017453292519943295f;
const engine::Vec3 kUp(0.0f, 1.0f, 0.0f);
const engine::Vec3 kSide(1.0f, 0.0f, 0.0f);
}  // namespace

float SwordSwing::SweepHeading(double fraction, float arcDegrees) {
  double f = std::clamp(fraction, 0.0, 1.0);
  double eased = f * f * (3.0 - 2.0 * f);  // slow at both ends, fastest through the middle
  return static_cast<float>(0.5 * arcDegrees - eased * arcDegrees);
}

void SwordSwing::Start(engine::SceneObject& sword, double seconds, float arcDegrees) {
  if (phase_ == Phase::Rest) {
    restPosition_ = sword.LocalPosition();
    restRotation_ = sword.LocalRotation();
  }
  phase_ = Phase::Sweep;
  elapsed_ = 0;
  seconds_ = seconds > 0 ? seconds : 0;
  arc_ = arcDegrees;
  PoseSweep(sword, 0.0);
}

// The grip keeps its height and its distance from the player's axis; only its heading turns, and
// the blade leans out away from the player along that heading.
void SwordSwing::PoseSweep(engine::SceneObject& sword, double fraction) const {
  float heading = SweepHeading(fraction, arc_);
  float radius = std::sqrt(restPosition_.x * restPosition_.x + restPosition_.z * restPosition_.z);
  float r = heading * kRadians;
  sword.SetLocalPosition(engine::Vec3(radius * std::sin(r), restPosition_.y, radius * std::cos(r)));
  sword.SetLocalRotation(glm::angleAxis(r, kUp) * glm::angleAxis(kLeanDegrees * kRadians, kSide));
}

void SwordSwing::Advance(engine::SceneObject* sword, double dt) {
  if (phase_ == Phase::Rest) return;
  if (!sword) {
    phase_ = Phase::Rest;
    return;
  }
  elapsed_ += dt > 0 ? dt : 0;
  if (phase_ == Phase::Sweep) {
    if (elapsed_ < seconds_) {
      PoseSweep(*sword, elapsed_ / seconds_);
      return;
    }
    // The sweep is over: the way back starts from its last pose with what is left of this step.
    PoseSweep(*sword, 1.0);
    returnFrom_ = sword->LocalPosition();
    returnFromRotation_ = sword->LocalRotation();
    elapsed_ -= seconds_;
    phase_ = Phase::Return;
  }
  if (elapsed_ >= kReturnSeconds) {
    Settle(sword);
    return;
  }
  float w = static_cast<float>(elapsed_ / kReturnSeconds);
  sword->SetLocalPosition(returnFrom_ + (restPosition_ - returnFrom_) * w);
  sword->SetLocalRotation(glm::slerp(returnFromRotation_, restRotation_, w));
}

void SwordSwing::Settle(engine::SceneObject* sword) {
  if (phase_ != Phase::Rest && sword) {
    sword->SetLocalPosition(restPosition_);
    sword->SetLocalRotation(restRotation_);
  }
  phase_ = Phase::Rest;
  elapsed_ = 0;
}

}  // namespace platform
