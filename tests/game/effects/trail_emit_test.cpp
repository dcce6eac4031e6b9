// Switching the trail: the emit budget, the delayed stop, the handler, the use switch, enabling
// and disabling, auto-destruct and a scene without a main camera.

#include <vector>

#include "engine/engine.h"
#include "game/effects/TrailHandler.h"
#include "tests/game/effects/trail_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// One unit along x per frame, alternating in z, so that every frame appends a sample.
class TrailSwitches : public TrailTest {
 protected:
  void Swing(int frames = 1) {
    for (int k = 0; k < frames; ++k) {
      ++moves_;
      MoveAndStep(Vec3(static_cast<float>(moves_), 0.0f, static_cast<float>(moves_ % 2)));
    }
  }
  int moves_ = 0;
};

TEST_F(TrailSwitches, AnEmitBudgetRunsOutWhenTheFrameTimesReachItAndStaysSpent) {
  MakeSword([](MeleeWeaponTrail& t) { t._emitTime = 0.5; });
  Swing(29);
  EXPECT_TRUE(trail->_emit);
  EXPECT_EQ(trail->Points().size(), 29u);
  Swing();  // 30/60 s: the budget is used up before this frame samples
  EXPECT_FALSE(trail->_emit);
  EXPECT_EQ(trail->_emitTime, -1.0);
  EXPECT_EQ(trail->Points().size(), 29u);

  trail->Play();
  Swing();  // cancelled again before any sample is taken
  EXPECT_FALSE(trail->_emit);
  EXPECT_LT(trail->_emitTime, 0.0);
  EXPECT_EQ(trail->Points().size(), 29u);
}

TEST_F(TrailSwitches, WithoutABudgetEmittingNeverStops) {
  MakeSword();
  Swing(200);
  EXPECT_TRUE(trail->_emit);
  EXPECT_EQ(trail->_emitTime, 0.0);
}

TEST_F(TrailSwitches, StoppedTrailsFadeAndShortenButTakeNoSample) {
  MakeSword();
  Swing(3);
  trail->Stop();
  Swing();
  EXPECT_EQ(trail->Points().size(), 3u);
  for (int k = 0; k < 70; ++k) Swing();
  EXPECT_TRUE(trail->Points().empty());
  EXPECT_TRUE(TrailMesh().Empty());
}

TEST_F(TrailSwitches, WithUseOffTheMeshFreezesAndNothingIsPruned) {
  MakeSword();
  Swing(2);
  std::vector<Vec3> frozen = TrailMesh().Vertices();
  trail->Use(false);
  Swing(180);  // three seconds, far past the samples' life
  EXPECT_EQ(trail->Points().size(), 2u);
  EXPECT_EQ(trail->SmoothedPoints().size(), 6u);
  EXPECT_EQ(TrailMesh().Vertices(), frozen);
}

TEST_F(TrailSwitches, DisableEmitStopsEmittingSixTenthsOfASecondLater) {
  MakeSword();
  trail->DisableEmit();
  Step(1.0 / 60.0, 35);
  EXPECT_TRUE(trail->_emit);
  Step();
  EXPECT_FALSE(trail->_emit);
}

TEST_F(TrailSwitches, EnableEmitCancelsAPendingStop) {
  MakeSword();
  trail->DisableEmit();
  Step(1.0 / 60.0, 30);
  trail->EnableEmit();
  Step(1.0 / 60.0, 60);
  EXPECT_TRUE(trail->_emit);
}

TEST_F(TrailSwitches, EnableEmitTurnsAStoppedTrailOn) {
  MakeSword();
  trail->Stop();
  trail->EnableEmit();
  Swing();
  EXPECT_EQ(trail->Points().size(), 1u);
}

TEST_F(TrailSwitches, TheDelayedStopStandsStillWhileTheTimeScaleIsZero) {
  MakeSword();
  trail->DisableEmit();
  engine::Time::SetScale(0.0);
  Step(1.0 / 60.0, 120);
  EXPECT_TRUE(trail->_emit);
  engine::Time::SetScale(1.0);
  Step(1.0 / 60.0, 36);
  EXPECT_FALSE(trail->_emit);
}

TEST_F(TrailSwitches, TheHandlerSwitchesEverySwordAtOnceAndLeavesADelayedStopPending) {
  MakeSword();
  MeleeWeaponTrail* first = trail;
  engine::SceneObject* firstSword = carrier;
  MakeSword({}, Vec3(0.0f), /*withCamera=*/false);
  auto& handler = engine::Objects::Create("TrailHandler").Add<TrailHandler>();
  handler.sword = {firstSword, carrier};

  handler.DisableTrail();
  EXPECT_FALSE(first->_emit);
  EXPECT_FALSE(trail->_emit);

  first->DisableEmit();
  handler.EnableTrail();
  EXPECT_TRUE(first->_emit);
  EXPECT_TRUE(trail->_emit);
  Step(1.0 / 60.0, 36);
  EXPECT_FALSE(first->_emit);  // the trail's own stop was not cancelled
  EXPECT_TRUE(trail->_emit);
}

TEST_F(TrailSwitches, AHandlerEntryWithoutATrailIsSkipped) {
  MakeSword();
  auto& handler = engine::Objects::Create("TrailHandler").Add<TrailHandler>();
  engine::SceneObject& bare = engine::Objects::Create("Bare");
  handler.sword = {bare, nullptr, carrier};
  handler.DisableTrail();
  EXPECT_FALSE(trail->_emit);
}

TEST_F(TrailSwitches, DisablingDestroysTheTrailObjectAndKeepsTheSamples) {
  MakeSword();
  Swing(2);
  engine::Ref<engine::SceneObject> oldTrail = trail->TrailObject();
  carrier->Hide();
  Step();
  EXPECT_FALSE(oldTrail);
  EXPECT_EQ(trail->Points().size(), 2u);

  carrier->SetPosition(Vec3(50.0f, 0.0f, 0.0f));
  carrier->Show();
  ASSERT_NE(trail->TrailObject(), nullptr);
  EXPECT_TRUE(TrailMesh().Empty());  // a new mesh
  ExpectNear(trail->LastPosition(), Vec3(50.0f, 0.0f, 0.0f));
  Step();
  EXPECT_EQ(TrailMesh().Vertices().size(), 12u);  // rebuilt from the kept samples
}

TEST_F(TrailSwitches, DistanceLimitsTakeEffectAtTheNextEnable) {
  MakeSword();
  trail->_minVertexDistance = 5.0f;
  Swing();
  EXPECT_EQ(trail->Points().size(), 1u);
  carrier->Hide();
  carrier->Show();
  Swing();  // about 1.4 units: under the new minimum
  EXPECT_EQ(trail->Points().size(), 1u);
}

TEST_F(TrailSwitches, AutoDestructWaitsUntilTheLastSampleHasFaded) {
  MakeSword([](MeleeWeaponTrail& t) { t._autoDestruct = true; });
  Swing(2);
  trail->Stop();
  engine::Ref<engine::SceneObject> sword = carrier;
  engine::Ref<engine::SceneObject> trailObject = trail->TrailObject();
  Step(1.0 / 60.0, 59);
  EXPECT_TRUE(sword);
  Step(1.0 / 60.0, 2);  // the newer sample is pruned in the second of these frames
  EXPECT_TRUE(trail->Points().empty());
  EXPECT_TRUE(sword);  // found empty only by the next frame
  Step();
  EXPECT_FALSE(sword);
  EXPECT_FALSE(trailObject);
}

TEST_F(TrailSwitches, AutoDestructNeedsEmittingToHaveStopped) {
  MakeSword([](MeleeWeaponTrail& t) { t._autoDestruct = true; });
  engine::Ref<engine::SceneObject> sword = carrier;
  Step(1.0 / 60.0, 10);
  EXPECT_TRUE(sword);
  trail->Stop();
  Step();
  EXPECT_FALSE(sword);
}

TEST_F(TrailSwitches, WithoutAMainCameraOnlyTheEmitTimerRuns) {
  MakeSword([](MeleeWeaponTrail& t) { t._emitTime = 0.25; }, Vec3(0.0f), /*withCamera=*/false);
  Swing(20);
  EXPECT_TRUE(trail->Points().empty());
  EXPECT_FALSE(trail->_emit);  // the budget ran out all the same
}

TEST_F(TrailSwitches, LosingTheMainCameraFreezesTheRibbon) {
  MakeSword();
  Swing(2);
  std::vector<Vec3> frozen = TrailMesh().Vertices();
  camera->Object().Hide();
  Swing(120);
  EXPECT_EQ(trail->Points().size(), 2u);
  EXPECT_EQ(TrailMesh().Vertices(), frozen);
}

}  // namespace
}  // namespace game::testing
