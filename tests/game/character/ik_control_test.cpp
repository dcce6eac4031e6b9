// Limb goals written in the inverse-kinematics pass.

#include <ostream>
#include <string>

#include "tests/game/character/ik_fixture.h"

namespace game::testing {
namespace {

using engine::IKGoal;
using engine::Vec3;

// Limb pinning is tested by placing target objects, letting the control write goals to the
// animator as frames are stepped, and reading the goals back. Active control is checked for
// weights, places and rotations, and inactive control for what it leaves untouched. The animator's
// write counter serves where the values alone could not show that nothing was written. Target
// fields are set before the control is attached, so its first activation already sees them.
constexpr IKGoal kGoals[] = {IKGoal::LeftFoot, IKGoal::RightFoot, IKGoal::LeftHand,
                             IKGoal::RightHand};

// Rotations are compared by the absolute dot product because a quaternion and its negation
// describe the same turn; a result of 1 means equal orientation whatever the sign.
void ExpectAt(const engine::Animator& a, IKGoal g, const engine::SceneObject& t) {
  const auto& goal = a.GetIKGoal(g);
  EXPECT_NEAR(glm::distance(goal.position, t.Position()), 0.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(goal.rotation, t.Rotation())), 1.0f, 1e-5f);
}

TEST_F(IKTest, EveryGoalGetsFullWeightButOnlySetTargetsAPlace) {
  engine::SceneObject& hand = Target("RightHandTarget", Vec3(1, 2, 3), Vec3(10, 20, 30));
  MakeControl([&](IKControl& c) {
    c.ikActive = true;
    c.IKPoints.rightHand = hand;
  });
  Step();
  for (IKGoal g : kGoals) {
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(g), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(g), 1.0f);
  }
  ExpectAt(*animator, IKGoal::RightHand, hand);
  // These three have no target, so despite a weight of 1 their position stays at the zero it began
  // with.
  for (IKGoal g : {IKGoal::LeftHand, IKGoal::LeftFoot, IKGoal::RightFoot}) {
    EXPECT_EQ(animator->GetIKPosition(g), Vec3(0.0f));
  }

  // The goal follows its target every frame.
  hand.SetPosition(Vec3(-4, 0, 1));
  hand.SetEuler(Vec3(0, 90, 0));
  Step();
  ExpectAt(*animator, IKGoal::RightHand, hand);
}

TEST_F(IKTest, EachTargetDrivesItsOwnLimb) {
  engine::SceneObject& lh = Target("LeftHandTarget", Vec3(-1, 1, 0), Vec3(0, 10, 0));
  engine::SceneObject& rh = Target("RightHandTarget", Vec3(1, 1, 0), Vec3(0, 20, 0));
  engine::SceneObject& lf = Target("LeftFootTarget", Vec3(-1, 0, 0), Vec3(0, 30, 0));
  engine::SceneObject& rf = Target("RightFootTarget", Vec3(1, 0, 0), Vec3(0, 40, 0));
  MakeControl([&](IKControl& c) {
    c.ikActive = true;
    // The fields are filled in the order right hand, left hand, right foot, left foot, which
    // differs from the order of the declarations above. Every target has its own position and its
    // own yaw, from 10 to 40 degrees, so a swapped pair fails the checks.
    c.IKPoints = {rh, lh, rf, lf};
  });
  Step();
  ExpectAt(*animator, IKGoal::LeftHand, lh);
  ExpectAt(*animator, IKGoal::RightHand, rh);
  ExpectAt(*animator, IKGoal::LeftFoot, lf);
  ExpectAt(*animator, IKGoal::RightFoot, rf);
}

TEST_F(IKTest, SwitchingOffReleasesOnlyTheRightHand) {
  engine::SceneObject& hand = Target("RightHandTarget", Vec3(1, 2, 3), Vec3(0));
  IKControl& control = MakeControl([&](IKControl& c) {
    c.ikActive = true;
    c.IKPoints.rightHand = hand;
  });
  Step();
  control.ikActive = false;
  // The target moves in the same gap as the switch-off, so a control that still followed it would
  // put the goal at (9, 9, 9).
  hand.SetPosition(Vec3(9, 9, 9));
  Step();
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(IKGoal::RightHand), 0.0f);
  EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(IKGoal::RightHand), 0.0f);
  EXPECT_EQ(animator->GetIKPosition(IKGoal::RightHand), Vec3(1, 2, 3));  // no new place
  // The other limbs keep the weight of 1 from the first step, because the inactive pass writes to
  // the right hand alone.
  for (IKGoal g : {IKGoal::LeftHand, IKGoal::LeftFoot, IKGoal::RightFoot}) {
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(g), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(g), 1.0f);
  }
}

TEST_F(IKTest, OffFromTheStartTouchesNothingButTheRightHandWeights) {
  // A weight of 0.5 is neither the 1 of active control nor the 0 of release, so either kind of
  // write to this foot would show.
  animator->SetIKPositionWeight(IKGoal::LeftFoot, 0.5f);
  MakeControl([&](IKControl& c) { c.ikActive = false; });
  std::uint64_t before = animator->IKWrites();
  Step();
  // The two writes are the position weight and the rotation weight of the right hand, for one
  // stepped frame. The count was taken after the 0.5 above was set, so that write is not in it.
  EXPECT_EQ(animator->IKWrites(), before + 2);
  EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(IKGoal::LeftFoot), 0.5f);
}

struct SilentCase {
  std::string name;
  std::function<void(engine::SceneObject& player, engine::Animator& animator)> disturb;
};
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class IKSilent : public IKTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(IKSilent, NothingIsWrittenToTheAnimator) {
  engine::SceneObject& hand = Target("RightHandTarget", Vec3(1, 2, 3), Vec3(0));
  MakeControl([&](IKControl& c) {
    c.ikActive = true;
    c.IKPoints.rightHand = hand;
  });
  // The disturbance comes after the control is attached, since one case looks up the object
  // holding it, and before the count is taken, so only writes from the three frames matter.
  GetParam().disturb(*player, *animator);
  std::uint64_t before = animator->IKWrites();
  Step(3);
  EXPECT_EQ(animator->IKWrites(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IKSilent,
    ::testing::Values(SilentCase{"AnimatorDisabled",
                                 [](engine::SceneObject&, engine::Animator& a) {
                                   a.SetEnabled(false);
                                 }},
                      SilentCase{"ControlDisabled",
                                 [](engine::SceneObject&, engine::Animator&) {
                                   // The lookup relies on the name "IK" that MakeControl gives the
                                   // object it creates.
                                   engine::Objects::Find("IK")->Get<IKControl>()->SetEnabled(false);
                                 }}),
    [](const auto& info) { return info.param.name; });

TEST_F(IKTest, TheAnimatorIsLookedUpAtFirstActivation) {
  IKControl& control = MakeControl([](IKControl& c) { c.ikActive = true; });
  // No frame has been stepped and the setup left the field alone, so the lookup must have happened
  // while the control was being attached.
  EXPECT_EQ(control.animator.get(), animator);
}

TEST_F(IKTest, APlayerWithoutAnAnimatorIsLeftAlone) {
  engine::SceneObject& statue = engine::Objects::Create("Statue");
  // The control is put together by hand because MakeControl would assign the fixture's player,
  // which does have an animator.
  auto c = std::make_shared<IKControl>();
  c->player = statue;
  c->ikActive = true;
  engine::Objects::Create("IK").Attach(c);
  Step(2);
  EXPECT_FALSE(c->animator);
  // The fixture's animator is still in the scene, so zero writes also shows that the control does
  // not fall back to another character's animator.
  EXPECT_EQ(animator->IKWrites(), 0u);
}

}  // namespace
}  // namespace game::testing
