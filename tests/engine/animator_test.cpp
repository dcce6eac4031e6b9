// Animators: state effects, the default state, the inverse-kinematics goals and when the pass
// runs; the main camera.

#include "engine/animator.h"

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Starts the engine on an empty scene in the constructor, so each test can create its objects in a
// running engine from its first line.
class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() {
    StartWith([](Scene&) {});
  }
};

// Weights are held within 0 to 1: 2 becomes 1 and -1 becomes 0. The goals read here without having
// been written give 0, so a write to one does not reach another. Each of the four setter calls
// counts as a write, the clamped ones included.
TEST_F(AnimatorTest, GoalsKeepTheirOwnValuesAndClampWeights) {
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

// Writes the goal from the inverse-kinematics pass and records the order of its moments.
class Reacher : public Behaviour {
 public:
  Ref<Animator> animator;
  int passes = 0;
  std::string order;  // "F" for a frame update, "I" for an inverse-kinematics pass
  void OnFrame() override { order += 'F'; }
  void OnIKPass() override {
    ++passes;
    order += 'I';
    // The goal gets the pass number in all three components, so after three passes it reads (3, 3,
    // 3), which shows that the last pass wrote it.
    if (Animator* a = animator.get()) a->SetIKPosition(IKGoal::RightHand, Vec3(passes));
  }
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

TEST_F(AnimatorTest, ThePassRunsOncePerFrameAfterTheFrameUpdates) {
  SceneObject& player = engine.CreateObject("Player");
  auto& a = player.Add<Animator>();
  auto& reacher = player.Add<Reacher>();
  reacher.animator = a;
  Frames(3);
  EXPECT_EQ(reacher.passes, 3);
  EXPECT_EQ(reacher.order, "FIFIFI");
  EXPECT_EQ(a.GetIKPosition(IKGoal::RightHand), Vec3(3.0f));
  player.Hide();
  Frames(2);
  EXPECT_EQ(reacher.passes, 3);
}

// A state with an effect over one second, recording the normalised times it was given.
Animator& AddFader(SceneObject& o, std::vector<float>& seen) {
  auto& a = o.Add<Animator>();
  a.states.push_back({"Idle", 0, nullptr});
  // The effect keeps a reference to seen, so the vector has to stay alive for as long as the state
  // can still be applied.
  a.states.push_back({"Fade", 1.0, [&seen](SceneObject&, float t) { seen.push_back(t); }});
  return a;
}

TEST_F(AnimatorTest, AStateEffectRunsOverItsLengthInScaledTimeWhileActive) {
  SceneObject& o = engine.CreateObject("Panel");
  std::vector<float> seen;
  Animator& a = AddFader(o, seen);
  size_t mark = engine.Log().Lines().size();
  a.Play("Fade");
  EXPECT_EQ(TraceSince(mark), (std::vector<std::string>{"anim.play Panel Fade"}));
  ASSERT_EQ(seen, (std::vector<float>{0.0f}));  // applied at once from its start
  Frames(30);
  EXPECT_NEAR(seen.back(), 0.5f, 1e-4);
  EXPECT_NEAR(a.StateTime(), 0.5, 1e-9);
  Time::SetScale(0);
  Frames(10);
  EXPECT_NEAR(a.StateTime(), 0.5, 1e-9);
  // Scaled time runs again before the object is hidden, so that only the hiding can be what stops
  // the state.
  Time::SetScale(1);
  o.Hide();
  Frames(10);  // inactive: stands still
  EXPECT_NEAR(a.StateTime(), 0.5, 1e-9);
  o.Show();
  // From 0.5 the state needs 30 more frames; the other 30 check that it stays at 1 and does not
  // start over.
  Frames(60);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);  // held at its end
  size_t applied = seen.size();
  Frames(5);
  EXPECT_EQ(seen.size(), applied);
  a.Play("Idle");
  Frames(5);
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_EQ(seen.size(), applied);
}

TEST_F(AnimatorTest, TheDefaultStatePlaysEachTimeTheAnimatorBecomesEnabledOnAnActiveObject) {
  SceneObject& o = engine.CreateObject("Panel");
  // Hidden first, so that defaultState can be set before the animator is on an active object; Show
  // then starts it.
  o.Hide();
  std::vector<float> seen;
  Animator& a = AddFader(o, seen);
  a.defaultState = "Fade";
  EXPECT_TRUE(seen.empty());  // not on an inactive object
  o.Show();
  EXPECT_EQ(a.CurrentState(), "Fade");
  Frames(30);
  a.Play("Idle");
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(a.CurrentState(), "Fade");
  EXPECT_EQ(a.StateTime(), 0.0);
  // The effect had reached about 0.5 and Idle has none, so a last value of 0 can only come from
  // Fade starting again.
  EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(AnimatorTest, MainCameraIsTheFirstActiveEnabledTaggedOne) {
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
  // Enabled again first, so that the hidden object alone explains the missing camera.
  c.SetEnabled(true);
  main.Hide();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine::testing
