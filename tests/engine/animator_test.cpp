// The animator's inverse-kinematics goals and when the pass runs.

#include "engine/animator.h"

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

class AnimatorIKTest : public EngineTest {
 protected:
  AnimatorIKTest() {
    StartWith([](Scene&) {});
  }
};

TEST_F(AnimatorIKTest, GoalsKeepTheirOwnValuesAndClampWeights) {
  auto& a = engine.CreateObject("Player").Add<Animator>();
  a.SetIKPositionWeight(IKGoal::LeftHand, 2.0f);
  a.SetIKRotationWeight(IKGoal::LeftHand, -1.0f);
  a.SetIKPosition(IKGoal::RightFoot, Vec3(1, 2, 3));
  a.SetIKRotation(IKGoal::RightFoot, EulerToQuat(Vec3(0, 90, 0)));
  EXPECT_FLOAT_EQ(a.GetIKPositionWeight(IKGoal::LeftHand), 1.0f);
  EXPECT_FLOAT_EQ(a.GetIKRotationWeight(IKGoal::LeftHand), 0.0f);
  EXPECT_EQ(a.GetIKPosition(IKGoal::RightFoot), Vec3(1, 2, 3));
  EXPECT_EQ(a.GetIKPosition(IKGoal::LeftFoot), Vec3(0.0f));
  EXPECT_FLOAT_EQ(a.GetIKPositionWeight(IKGoal::RightHand), 0.0f);
  EXPECT_EQ(a.IKWrites(), 4u);
}

// Writes the goal from the inverse-kinematics pass and records the state time it saw there.
class Reacher : public Behaviour {
 public:
  Ref<Animator> animator;
  int passes = 0;
  void OnIKPass() override {
    ++passes;
    if (Animator* a = animator.get()) a->SetIKPosition(IKGoal::RightHand, Vec3(passes));
  }
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

TEST_F(AnimatorIKTest, ThePassRunsOncePerFrameAfterTheFrameUpdates) {
  SceneObject& player = engine.CreateObject("Player");
  auto& a = player.Add<Animator>();
  auto& reacher = player.Add<Reacher>();
  reacher.animator = a;
  Frames(3);
  EXPECT_EQ(reacher.passes, 3);
  EXPECT_EQ(a.GetIKPosition(IKGoal::RightHand), Vec3(3.0f));
  player.Hide();
  Frames(2);
  EXPECT_EQ(reacher.passes, 3);
}

TEST_F(AnimatorIKTest, MainCameraIsTheFirstActiveEnabledTaggedOne) {
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& plain = engine.CreateObject("Plain");
  plain.Add<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& main = engine.CreateObject("Main");
  main.SetTag("MainCamera");
  auto& c = main.Add<Camera>();
  EXPECT_EQ(Camera::Main(), &c);
  c.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  c.SetEnabled(true);
  main.Hide();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine::testing
