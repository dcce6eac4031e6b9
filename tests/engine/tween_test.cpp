// Tweens: when they begin to advance, duration, delay and speed mode, loops, completion, and
// rotations by Euler values.

#include "engine/tween.h"

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Gives each test one object with a probe, placed at the origin. Frames last 1/60 s, so a tween of
// 1 s takes 60 of them.
class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](Scene& s) { probe = &AddProbe(s.Create("O"), "O"); });
    object = &probe->Object();
    // Drops what the probe noted during the start, so tests see only their own entries.
    log.clear();
  }
  float X() const { return object->Position().x; }
  float Y() const { return object->Position().y; }
  Probe* probe = nullptr;
  SceneObject* object = nullptr;
};

TEST_F(TweenTest, ATweenCreatedInAFrameAdvancesFromTheNextAndCompletesOnTime) {
  int completions = 0;
  // The hook runs in each frame, so the check on the frame number keeps it from creating more than
  // one tween.
  probe->onFrame = [&](Probe& p) {
    if (Frame() != 2) return;
    Tweens::Move(p.Object(), Vec3(6, 0, 0), 1)->OnComplete([&] {
      ++completions;
      p.Note("complete");
    });
  };
  Frames(2);
  // Still 0 at the end of frame 2: a tween does not advance in the frame that creates it. Frame 3
  // brings the first step, 6 / 60 = 0.1.
  EXPECT_EQ(X(), 0.0f);
  Frames(1);
  EXPECT_NEAR(X(), 0.1f, 1e-5);
  // Frame 61 is step 59, at about 5.9. Step 60 in frame 62 lands exactly on 6 and runs the
  // callback.
  RunUntilFrame(61);
  EXPECT_LT(X(), 6.0f);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(X(), 6.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.back(), "62 O.complete");
  // More frames must not run the callback again, and the finished tween no longer counts for its
  // object.
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::CountFor(*object), 0);
}

TEST_F(TweenTest, ADelayHoldsTheTweenBeforeItBegins) {
  object->SetPosition({1, 0, 0});
  // Half a second holds it for 30 frames. Frame 31 makes the first step, 1 + 6 / 60 = 1.1, and
  // frame 30 + 60 = 90 the last.
  Tweens::Move(*object, Vec3(7, 0, 0), 1)->SetDelay(0.5);
  RunUntilFrame(30);
  EXPECT_EQ(X(), 1.0f);
  Frames(1);
  EXPECT_NEAR(X(), 1.1f, 1e-5);
  RunUntilFrame(90);
  EXPECT_EQ(X(), 7.0f);
}

TEST_F(TweenTest, SpeedModeTakesItsDurationFromTheDistance) {
  // In speed mode the fourth argument is units per second, so 0.98 units take 0.98 s and each step
  // of 0.49 s covers half the way. Read as a duration of 1 s, the first step would reach only
  // 0.4802.
  Tweens::MoveAxis(*object, 1, 0.98f, 1, true)->SetSpeedBased().SetLoops(-1, TweenLoop::PingPong);
  engine.Step(0.49);
  EXPECT_NEAR(Y(), 0.49f, 1e-5);
  engine.Step(0.49);
  EXPECT_NEAR(Y(), 0.98f, 1e-5);
  engine.Step(0.49);  // and back
  EXPECT_NEAR(Y(), 0.49f, 1e-5);
  engine.Step(0.49);
  EXPECT_NEAR(Y(), 0.0f, 1e-5);
  EXPECT_EQ(object->Position().x, 0.0f);  // the other axes keep their values
}

// Loops is the number of rounds, with -1 for no end; x is the position expected after the given
// number of frames.
struct LoopCase {
  const char* name;
  TweenLoop type;
  int loops;
  int frames;
  float x;
  bool done;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, ReachWhereTheLoopTypeSays) {
  const LoopCase& c = GetParam();
  // One unit in one second, so x reads directly as the share of the round that is done.
  auto tween = Tweens::Move(*object, Vec3(1, 0, 0), 1);
  tween->SetLoops(c.loops, c.type);
  Frames(c.frames);
  EXPECT_NEAR(X(), c.x, 1e-5);
  // The handle can still be asked after the tween has ended.
  EXPECT_EQ(tween->Done(), c.done);
}

// 90 frames are a round and a half, where both types stand at 0.5; 60 and 120 frames show the
// ping-pong path at its two ends. 0 and 1 rounds both mean a single run. At 130 frames two rounds
// are over: restarting ends at 1, while ping-pong ends at 0, because the way there and the way
// back count as one round each.
INSTANTIATE_TEST_SUITE_P(
    Tween, Loops,
    ::testing::Values(LoopCase{"PingPongThere", TweenLoop::PingPong, -1, 60, 1.0f, false},
                      LoopCase{"PingPongBack", TweenLoop::PingPong, -1, 90, 0.5f, false},
                      LoopCase{"PingPongHome", TweenLoop::PingPong, -1, 120, 0.0f, false},
                      LoopCase{"PingPongAgain", TweenLoop::PingPong, -1, 150, 0.5f, false},
                      LoopCase{"RestartFromTheStart", TweenLoop::Restart, -1, 90, 0.5f, false},
                      LoopCase{"OnceOnly", TweenLoop::Restart, 0, 90, 1.0f, true},
                      LoopCase{"OneRoundIsOnce", TweenLoop::Restart, 1, 90, 1.0f, true},
                      LoopCase{"TwoRoundsSecond", TweenLoop::Restart, 2, 90, 0.5f, false},
                      LoopCase{"TwoRoundsDone", TweenLoop::Restart, 2, 130, 1.0f, true},
                      LoopCase{"TwoPingPongRounds", TweenLoop::PingPong, 2, 130, 0.0f, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST_F(TweenTest, RotationByEulerValuesTurnsPast360) {
  // 720 degrees in 2 s is 6 per frame. The angle is advanced as a number; as an orientation 720
  // equals the start, and nothing would turn. The 270 below is written as -90, which is the same
  // orientation.
  Tweens::RotateAxis(*object, 1, 720, 2);
  Frames(30);  // 180 degrees
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, 180, 0), 1e-2f)) << object->LocalEuler().y;
  Frames(15);  // 270
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, -90, 0), 1e-2f));
  Frames(45);  // 540
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, 180, 0), 1e-2f));
  Frames(30);  // 720: home again
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, 0, 0), 1e-2f));
  EXPECT_EQ(Tweens::CountFor(*object), 0);
}

TEST_F(TweenTest, AWorldSpinByEulerValuesRestartsEveryRound) {
  // The parent's 30 degrees make world and local angles differ, so a spin applied in local space
  // would miss the expected values.
  SceneObject& parent = Objects::Create("Parent");
  parent.SetEuler({0, 30, 0});
  object->SetParent(&parent);
  object->SetEuler({0, 0, 5});
  // -1080 degrees in 0.8 s is -1350 per second, or -135 after 0.1 s. At 0.9 s the second round is
  // again 0.1 s old, so the same angle shows that it restarted and did not swing back.
  Tweens::RotateAxis(*object, 1, -1080, 0.8, false)->SetLoops(-1);
  Frames(6);  // 0.1 s: -135 degrees of the way
  EXPECT_TRUE(EulerNear(object->Euler(), Vec3(0, -135, 5), 1e-2f));
  Frames(48);  // 0.9 s: a round and 0.1 s
  EXPECT_TRUE(EulerNear(object->Euler(), Vec3(0, -135, 5), 1e-2f));
}

TEST_F(TweenTest, RotationToAnOrientationTakesTheShortestPath) {
  // The short way to 270 is -90, so halfway is -45; going by Euler values it would be 135.
  Tweens::Rotate(*object, Vec3(0, 270, 0), 1);
  Frames(30);
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, -45, 0), 1e-2f));
  Frames(30);
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, -90, 0), 1e-2f));
}

// 270 degrees of yaw is 90 the short way: at 90 degrees per second the turn takes 1 s.
TEST_F(TweenTest, ASpeedModeTurnByTheShortestPathTakesTheTimeOfThatPath) {
  auto tween = Tweens::Rotate(*object, Vec3(0, 270, 0), 90);
  // Turns the last argument from seconds into degrees per second. Measured over the plain 270
  // degrees the turn would last 3 s and miss both checks below.
  tween->SetSpeedBased();
  Frames(30);
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, -45, 0), 1e-2f)) << object->LocalEuler().y;
  Frames(30);
  EXPECT_TRUE(EulerNear(object->LocalEuler(), Vec3(0, -90, 0), 1e-2f));
  EXPECT_TRUE(tween->Done());
}

TEST_F(TweenTest, ScaleXYKeepsZ) {
  // Z differs from the other two, so a tween that wrote it would show.
  object->SetLocalScale({1, 1, 5});
  Tweens::ScaleXY(*object, Vec2(2, 3), 0.5);
  Frames(30);
  EXPECT_EQ(object->LocalScale(), Vec3(2, 3, 5));
}

TEST_F(TweenTest, TweensRunOnInactiveObjectsStandStillAtScaleZeroAndEndWithTheirObject) {
  bool completed = false;
  Tweens::Move(*object, Vec3(6, 0, 0), 1)->OnComplete([&] { completed = true; });
  object->Hide();
  Frames(30);
  EXPECT_NEAR(X(), 3.0f, 1e-5);
  Time::SetScale(0);
  Frames(30);
  EXPECT_NEAR(X(), 3.0f, 1e-5);
  Time::SetScale(1);
  Frames(10);
  EXPECT_NEAR(X(), 4.0f, 1e-5);
  // 40 of the tween's 60 running frames are used up. The 30 that follow would be enough to finish
  // it, so the missing callback shows that it ended with its object.
  Objects::Destroy(*object);
  Frames(30);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(engine.Tweens().empty());
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIs) {
  bool completed = false;
  auto tween = Tweens::Move(*object, Vec3(6, 0, 0), 1);
  tween->OnComplete([&] { completed = true; });
  Frames(10);
  tween->Kill();
  Frames(10);
  EXPECT_NEAR(X(), 1.0f, 1e-5);
  EXPECT_FALSE(completed);
  // Done() is also true for a killed tween, so it does not tell whether the tween completed; only
  // the callback does.
  EXPECT_TRUE(tween->Done());
}

}  // namespace
}  // namespace engine::testing
