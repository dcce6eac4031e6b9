#pragma once
// The pose of a humanoid or a horse for what it is doing (engine::ModelPose), worked out from the
// action, its phase and speed, and the model's own running clocks (a walk cycle that advances with
// the ground speed, a breath). A humanoid whose sword is an object of its own reaches for that
// object's grip with its right arm, so that the hand and the blade always agree.

#include <optional>

#include "app/render/skeleton.h"
#include "engine/model_look.h"

namespace app::render {

struct PoseInput {
  engine::ModelAction action = engine::ModelAction::Idle;
  float phase = 0.0f;  // 0..1 through the action
  float speed = 0.0f;  // metres per second over the ground
  float cycle = 0.0f;  // the walk or gallop cycle, radians
  float time = 0.0f;   // seconds, for breathing
};

// The seat's height on a horse of the reference size, in the rider's model space.
inline constexpr float kSeatLift = 0.62f;
// How far a stride carries: the walk cycle turns once per this many metres.
inline constexpr float kHumanStride = 1.6f;
inline constexpr float kHorseStride = 3.2f;

Pose HumanPose(const PoseInput& in, bool holdsSword);
Pose HorsePose(const PoseInput& in);

// Turns the right arm of `pose` so that the hand reaches `grip` (model space), bending the elbow
// down and back; a grip out of reach gets the straight arm pointing at it.
void ReachWithRightHand(Pose& pose, engine::Vec3 grip);
// Where the right hand (the grip of a held sword) lies under `pose`, model space.
engine::Vec3 RightHandAt(const Pose& pose);

}  // namespace app::render
