// The sword through a live swing: it sweeps across the arc in front, right to left, over the
// swing's length (weak and strong), turns with the player, and is back at rest a moment later.

#include <cmath>
#include <string>

#include "platform/SwordSwing.h"
#include "tests/platform/live_fixture.h"

namespace platform::testing {
namespace {

class SwordSwingTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ai->SetEnabled(false);
    engine::SceneObject& s = engine.CreateObject("Sword", &player->Object());
    s.SetLocalPosition({0.4f, 1.0f, 0.3f});
    tip = &engine.CreateObject("Tip", &s);
    tip->SetLocalPosition({0.0f, 1.05f, 0.0f});
    sword = &s;
    controller->sword = engine::Ref<engine::SceneObject>(s);
    Frames(1);
  }
  // The tip's heading about the player's vertical axis, relative to where the player faces.
  float TipHeading() const {
    engine::Vec3 d = tip->Position() - player->Object().Position();
    return std::remainder(Facing::YawOf(d, 0.0f) - player->Object().Euler().y, 360.0f);
  }
  float TipReach() const {
    return Facing::GroundDistance(player->Object().Position(), tip->Position());
  }

  engine::SceneObject* sword = nullptr;
  engine::SceneObject* tip = nullptr;
};

// The grip 0.5 m from the player's axis, the tip 1.05 m along the blade, leaning out.
const float kLeanedReach = 0.5f + 1.05f * std::sin(SwordSwing::kLeanDegrees * 0.01745329f);

struct SwingCase {
  const char* name;
  const char* key;
  int sweepFrames;  // the swing's length in 1/60 s frames
};

class SwordSweeps : public SwordSwingTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwordSweeps, AcrossTheArcOverTheSwingThenBackToRest) {
  const SwingCase c = GetParam();
  const Vec3 restTip = tip->Position();
  engine.Input().PressKey(c.key);
  Frames(1);
  ASSERT_TRUE(controller->Swinging());
  float first = TipHeading();
  EXPECT_GT(first, 55.0f);  // begins on the right of the arc
  float last = first;
  for (int i = 1; i < c.sweepFrames - 1; ++i) {
    Frames(1);
    float h = TipHeading();
    EXPECT_LE(h, last + 1e-3f) << "frame " << i;   // always right to left
    EXPECT_NEAR(TipReach(), kLeanedReach, 0.01f);  // the blade leans out: the tip sweeps wide
    last = h;
  }
  EXPECT_LT(last, -55.0f);  // ends on the left
  Frames(2 + 10);           // the swing is over and the way back (0.15 s) with it
  EXPECT_FALSE(controller->Swinging());
  EXPECT_EQ(controller->SwordPhase(), SwordSwing::Phase::Rest);
  EXPECT_EQ(sword->LocalPosition(), Vec3(0.4f, 1.0f, 0.3f));
  EXPECT_LT(glm::length(tip->Position() - restTip), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(WeakAndStrong, SwordSweeps,
                         ::testing::Values(SwingCase{"Weak", "J", 21},
                                           SwingCase{"Strong", "K", 48}),
                         [](const ::testing::TestParamInfo<SwingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SwordSwingTest, TheArcTurnsWithThePlayer) {
  player->Object().SetEuler({0, 90, 0});
  engine.Input().PressKey("J");
  Frames(1);
  Vec3 d = tip->Position() - player->Object().Position();
  EXPECT_NEAR(Facing::YawOf(d, 0.0f), 150.0f, 5.0f);  // the player's right, facing +x
  Frames(19);
  d = tip->Position() - player->Object().Position();
  EXPECT_NEAR(Facing::YawOf(d, 0.0f), 30.0f, 5.0f);
}

TEST_F(SwordSwingTest, ASwingBegunOnTheWayBackKeepsTheRestPose) {
  engine.Input().PressKey("J");
  Frames(23);  // the swing is over; the sword is on its way back
  ASSERT_EQ(controller->SwordPhase(), SwordSwing::Phase::Return);
  engine.Input().PressKey("J");
  Frames(1);
  EXPECT_EQ(controller->SwordPhase(), SwordSwing::Phase::Sweep);
  EXPECT_GT(TipHeading(), 55.0f);
  Frames(40);
  EXPECT_EQ(controller->SwordPhase(), SwordSwing::Phase::Rest);
  EXPECT_EQ(sword->LocalPosition(), Vec3(0.4f, 1.0f, 0.3f));
}

TEST_F(SwordSwingTest, PausedTheSwordHoldsItsPose) {
  engine.Input().PressKey("K");
  Frames(10);
  Vec3 at = tip->Position();
  engine.GetClock().SetScale(0.0);
  Frames(30);
  EXPECT_EQ(tip->Position(), at);
}

TEST_F(SwordSwingTest, AScriptedWorldLeavesTheSwordAlone) {
  LiveWorld::SetEnabled(false);
  controller->WeakAttack();
  Frames(10);
  EXPECT_EQ(sword->LocalPosition(), Vec3(0.4f, 1.0f, 0.3f));
  EXPECT_EQ(controller->SwordPhase(), SwordSwing::Phase::Rest);
}

TEST(SwordSweepHeading, RightToLeftEasedAtBothEnds) {
  EXPECT_FLOAT_EQ(SwordSwing::SweepHeading(0.0, 120.0f), 60.0f);
  EXPECT_FLOAT_EQ(SwordSwing::SweepHeading(0.5, 120.0f), 0.0f);
  EXPECT_FLOAT_EQ(SwordSwing::SweepHeading(1.0, 120.0f), -60.0f);
  EXPECT_FLOAT_EQ(SwordSwing::SweepHeading(-1.0, 120.0f), 60.0f);
  EXPECT_FLOAT_EQ(SwordSwing::SweepHeading(2.0, 120.0f), -60.0f);
  // Slow at the start: the first tenth covers less than a tenth of the arc.
  EXPECT_GT(SwordSwing::SweepHeading(0.1, 120.0f), 48.0f);
}

}  // namespace
}  // namespace platform::testing
