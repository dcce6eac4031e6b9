// The skeleton's poses: what each action does to the body, checked on the solved joints and on
// the skinned mesh, and the right hand that reaches for the sword object's grip.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/render/model_builder.h"
#include "app/render/pose_solver.h"
#include "app/render/skeleton.h"
#include "platform/SwordSwing.h"

namespace app::render {
namespace {

using engine::ModelAction;
using engine::Vec3;

// The tests describe an action in a PoseInput, turn it into a Pose with HumanPose or HorsePose,
// and let Solve turn the Pose into one matrix per bone. The checks read single joints from those
// matrices, or carry mesh vertices through them to get the box of the whole body.
// ReachWithRightHand changes a finished Pose in place, so it has to follow HumanPose, and Blend
// mixes two finished poses. Each test builds its own poses, so their order does not matter.
Vec3 Joint(const Pose& pose, int bone) {
  BoneMatrices m;
  Solve(HumanSkeleton(), pose, m);
  return JointAt(HumanSkeleton(), m, bone);
}

// The box around the skinned mesh under a pose.
void SkinnedBox(const ModelKey& key, const Pose& pose, Vec3& min, Vec3& max) {
  ModelMesh mesh = BuildModel(key);
  BoneMatrices m;
  Solve(SkeletonOf(key.kind), pose, m);
  // The box starts inside out, so the first vertex sets both corners whatever its position.
  min = Vec3(1e9f);
  max = Vec3(-1e9f);
  for (const ModelVertex& v : mesh.Vertices()) {
    // A vertex follows one bone alone, so a single matrix places it with no weights to sum. The w
    // of 1 lets the matrix's translation act.
    Vec3 p = Vec3(m[static_cast<int>(v.bone)] * glm::vec4(v.position, 1.0f));
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

PoseInput Doing(ModelAction action, float phase = 0.0f, float speed = 0.0f, float cycle = 0.0f) {
  PoseInput in;
  in.action = action;
  in.phase = phase;
  in.speed = speed;
  in.cycle = cycle;
  return in;
}

TEST(Skeleton, TheRestPoseLeavesEveryVertexWhereItIs) {
  BoneMatrices m;
  Solve(HumanSkeleton(), Pose(), m);
  for (int b = 0; b < kHumanBones; ++b) {
    // The matrices carry points from their rest place to their posed place, so at rest they must
    // change nothing. The point is off zero on all three axes, and a stray shift or a turn about a
    // main axis would move it.
    Vec3 p = Vec3(m[b] * glm::vec4(0.3f, 1.2f, -0.1f, 1.0f));
    EXPECT_NEAR(glm::length(p - Vec3(0.3f, 1.2f, -0.1f)), 0.0f, 1e-5f) << "bone " << b;
  }
}

TEST(EnemyPose, TheWindUpRaisesTheSwordHandAboveTheHeadBeforeTheBlow) {
  // The four poses share the same second argument, so the differences in height come from the
  // action and its phase alone. Phase 1 is the end of the wind-up and of the strike.
  const float rest = Joint(HumanPose(Doing(ModelAction::Idle), true), kSwordBone).y;
  const float head = Joint(HumanPose(Doing(ModelAction::Idle), true), kHead).y;
  const float raised = Joint(HumanPose(Doing(ModelAction::WindUp, 1.0f), true), kSwordBone).y;
  const float struck = Joint(HumanPose(Doing(ModelAction::Strike, 1.0f), true), kSwordBone).y;
  EXPECT_GT(raised, head + 0.1f);
  EXPECT_GT(raised, rest + 0.8f);
  EXPECT_LT(struck, raised - 0.5f);  // the blow comes down
}

TEST(EnemyPose, TheSwingCarriesTheSwordHandUpAndAcross) {
  const Vec3 rest = Joint(HumanPose(Doing(ModelAction::Idle), true), kSwordBone);
  const Vec3 start = Joint(HumanPose(Doing(ModelAction::SwingWeak, 0.0f), true), kSwordBone);
  const Vec3 middle = Joint(HumanPose(Doing(ModelAction::SwingWeak, 0.5f), true), kSwordBone);
  const Vec3 end = Joint(HumanPose(Doing(ModelAction::SwingWeak, 1.0f), true), kSwordBone);
  EXPECT_GT(middle.y, rest.y + 0.3f);  // mid-swing the hand is at shoulder height
  EXPECT_GT(start.x, end.x + 0.2f);    // right to left
}

TEST(PlayerPose, TheRightHandFollowsTheSwordObjectThroughASwing) {
  // The sword's grip as the swing poses it, relative to the player: at rest and mid-sweep.
  const Vec3 restGrip(0.4f, 1.0f, 0.3f);
  // The grip's distance from the player's upright axis: sqrt(0.16 + 0.09) = 0.5. The sweep keeps
  // this radius and the height, and changes only the heading.
  const float r = std::sqrt(restGrip.x * restGrip.x + restGrip.z * restGrip.z);
  const float heading = glm::radians(platform::SwordSwing::SweepHeading(0.5, 160.0f));
  const float h0 = glm::radians(platform::SwordSwing::SweepHeading(0.0, 160.0f));
  // Heading 0 is straight ahead along +z and grows towards +x: here 0 would give (0, 1, 0.5) and
  // 90 degrees (0.5, 1, 0).
  const Vec3 startGrip(r * std::sin(h0), restGrip.y, r * std::cos(h0));
  const Vec3 midGrip(r * std::sin(heading), restGrip.y, r * std::cos(heading));
  for (Vec3 grip : {restGrip, startGrip, midGrip}) {
    // A fresh pose for each grip, since the reach alters it; one kept across turns would start
    // from the previous grip's arm.
    Pose pose = HumanPose(Doing(ModelAction::SwingWeak, 0.5f), false);
    ReachWithRightHand(pose, grip);
    EXPECT_LT(glm::length(RightHandAt(pose) - grip), 0.02f)
        << grip.x << " " << grip.y << " " << grip.z;
  }
  Pose rest = HumanPose(Doing(ModelAction::Idle), false);
  ReachWithRightHand(rest, restGrip);
  Pose middle = HumanPose(Doing(ModelAction::SwingWeak, 0.5f), false);
  ReachWithRightHand(middle, midGrip);
  EXPECT_LT(RightHandAt(middle).x, RightHandAt(rest).x - 0.3f);  // carried across the body
}

TEST(DeadPose, TheFallenBodyIsLongerThanTallAndLiesOnTheGround) {
  ModelKey key;
  key.kind = engine::ModelKind::Humanoid;
  Vec3 min, max;
  SkinnedBox(key, HumanPose(Doing(ModelAction::Idle), false), min, max);
  EXPECT_GT(max.y - min.y, 2.0f * (max.z - min.z));  // standing: tall
  SkinnedBox(key, HumanPose(Doing(ModelAction::Dead, 1.0f), false), min, max);
  const float height = max.y - min.y;
  // The longer of the two level sides, so the check holds whether the body falls along x or along
  // z.
  const float length = std::max(max.x - min.x, max.z - min.z);
  EXPECT_GT(length, 2.0f * height);
  EXPECT_GT(min.y, -0.1f);  // not sunk into the ground
  EXPECT_LT(max.y, 0.7f);
  // Half way through the fall it is neither standing nor lying.
  SkinnedBox(key, HumanPose(Doing(ModelAction::Dead, 0.5f), false), min, max);
  EXPECT_LT(max.y - min.y, 1.7f);
  EXPECT_GT(max.y - min.y, 0.7f);
}

TEST(WalkPose, TheStrideGrowsWithSpeed) {
  auto stride = [](float speed) {
    // The cycle is held at one value, half of pi, so that speed is the only thing that differs
    // between the strides compared.
    Pose p = HumanPose(Doing(ModelAction::Move, 0, speed, 1.5707963f), false);
    // Signed, not absolute: the left shin has to be the one ahead at this point of the cycle.
    return Joint(p, kShinL).z - Joint(p, kShinR).z;
  };
  EXPECT_NEAR(stride(0.0f), 0.0f, 1e-4f);  // standing
  EXPECT_GT(stride(2.0f), 0.1f);
  EXPECT_GT(stride(7.0f), stride(2.0f) + 0.05f);
}

TEST(RidingPose, SitsTheRiderOnTheSaddle) {
  const float standing = Joint(HumanPose(Doing(ModelAction::Idle), false), kHips).y;
  const float seated = Joint(HumanPose(Doing(ModelAction::Riding), false), kHips).y;
  EXPECT_NEAR(seated - standing, kSeatLift, 0.05f);
  // The seat is the top of the horse's back.
  ModelKey horse;
  horse.kind = engine::ModelKind::Horse;
  ModelMesh mesh = BuildModel(horse);
  // The seat is taken as 0.05 below the hip joint and must lie between 1.35 and 1.65, so the hips
  // may be anywhere from 1.40 to 1.70.
  EXPECT_NEAR(seated - 0.05f, 1.5f, 0.15f);
  EXPECT_GT(mesh.Max().y, seated);  // the head rises over the seat
}

TEST(HorsePose, GallopsOnlyWhileMoving) {
  auto legSpread = [](const PoseInput& in) {
    BoneMatrices m;
    Solve(HorseSkeleton(), HorsePose(in), m);
    // A point low on the leg, given at its rest place and carried by the leg's matrix. How far its
    // z leaves 0.65, forwards or back, measures the swing.
    Vec3 hoof = Vec3(m[kLegFL] * glm::vec4(-0.2f, 0.05f, 0.65f, 1.0f));
    return std::abs(hoof.z - 0.65f);
  };
  // Both inputs have the same cycle, so a cycle away from zero must not move the leg of a horse
  // standing idle.
  EXPECT_LT(legSpread(Doing(ModelAction::Idle, 0, 0, 1.5707963f)), 0.01f);
  EXPECT_GT(legSpread(Doing(ModelAction::Riding, 0, 8.0f, 1.5707963f)), 0.2f);
}

TEST(Blend, GoesSmoothlyFromOnePoseToTheNext) {
  Pose a = HumanPose(Doing(ModelAction::Idle), true);
  Pose b = HumanPose(Doing(ModelAction::WindUp, 1.0f), true);
  const float ya = Joint(a, kSwordBone).y, yb = Joint(b, kSwordBone).y;
  const float half = Joint(Blend(a, b, 0.5f), kSwordBone).y;
  // Half way need not be the exact middle, only 0.1 clear of both ends: between heights 1.0 and
  // 2.0, anything from 1.1 to 1.9 would do. A blend that jumped to either pose would fail.
  EXPECT_GT(half, ya + 0.1f);
  EXPECT_LT(half, yb - 0.1f);
  EXPECT_NEAR(Joint(Blend(a, b, 1.0f), kSwordBone).y, yb, 1e-4f);
}

}  // namespace
}  // namespace app::render
