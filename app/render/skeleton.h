#pragma once
// The bones of a posed model and how a pose moves them. A skeleton is a tree of joints, each at a
// rest position in the model's space (every bone unturned at rest); a pose turns each bone about
// its joint and moves and turns the whole model about its feet. Solving a pose gives one matrix
// per bone that carries a rest vertex bound to that bone to where the pose puts it.

#include <array>

#include "engine/math.h"

namespace app::render {

inline constexpr int kMaxBones = 16;

// The humanoid's bones. The right hand holds the sword; Sword is the held blade of a model that
// carries its own.
enum HumanBone : int {
  kHips,
  kSpine,
  kHead,
  kUpperArmL,
  kLowerArmL,
  kUpperArmR,
  kLowerArmR,
  kThighL,
  kShinL,
  kThighR,
  kShinR,
  kSwordBone,
  kHumanBones
};

// The horse's bones: the body, the neck and head, the tail and one per leg.
enum HorseBone : int {
  kBody,
  kNeck,
  kHorseHead,
  kTail,
  kLegFL,
  kLegFR,
  kLegBL,
  kLegBR,
  kHorseBones
};

struct Skeleton {
  int count = 1;
  std::array<int, kMaxBones> parent{};          // -1 for the root
  std::array<engine::Vec3, kMaxBones> joint{};  // rest position in the model's space
};

const Skeleton& HumanSkeleton();
const Skeleton& HorseSkeleton();
// A skeleton of one bone at the origin, for models that do not bend.
const Skeleton& RigidSkeleton();

// The humanoid's measures at rest (model space, 1.8 m tall, facing +z, feet at y = 0).
namespace human {
inline constexpr float kHeight = 1.8f;
inline constexpr float kUpperArm = 0.31f;
inline constexpr float kLowerArm = 0.32f;  // elbow to the middle of the hand
}  // namespace human

struct Pose {
  std::array<engine::Quat, kMaxBones> turn;   // each bone's turn about its joint, in its parent
  engine::Vec3 shift{0.0f};                   // the whole model, after `lean`
  engine::Quat lean{1.0f, 0.0f, 0.0f, 0.0f};  // the whole model, about its feet
  Pose() { turn.fill(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)); }
};

// Blends two poses: 0 gives `a`, 1 gives `b`.
Pose Blend(const Pose& a, const Pose& b, float t);

// One matrix per bone (model space to model space); the rest pose gives identities.
using BoneMatrices = std::array<engine::Mat4, kMaxBones>;
void Solve(const Skeleton& skeleton, const Pose& pose, BoneMatrices& out);
// Where a bone's joint lies in the model's space under the solved pose.
engine::Vec3 JointAt(const Skeleton& skeleton, const BoneMatrices& bones, int bone);

// The turn that carries unit direction `from` onto unit direction `to`.
engine::Quat FromTo(engine::Vec3 from, engine::Vec3 to);
engine::Quat Euler(float xDegrees, float yDegrees, float zDegrees);

}  // namespace app::render
