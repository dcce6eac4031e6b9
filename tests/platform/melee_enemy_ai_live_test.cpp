// The enemy AI's fight in a live world: idle until the player comes within 8 m or into its arena
// zone, chase, a wind-up that asks for the attack sound, a strike 0.4 s later that hits for 10
// within 1.8 m in front unless the player blocks facing it, and a cooldown of 1.5 s plus jitter.

#include "tests/platform/live_fixture.h"

namespace platform::testing {
namespace {

using State = MeleeEnemyAI::State;

TEST_F(LiveTest, AnEnemyFarAwayStandsIdle) {
  enemy->Object().SetPosition({0, 0, 9});
  Frames(60);
  EXPECT_EQ(ai->CurrentState(), State::Idle);
  EXPECT_NEAR(enemy->Object().Position().z, 9.0f, 1e-4f);
}

TEST_F(LiveTest, APlayerInsideTheArenaZoneIsChasedFromAnywhere) {
  engine::SceneObject& arena = engine.CreateObject("Arena");
  auto& zone = arena.Add<engine::Collider>();
  zone.isTrigger = true;
  zone.center = {0, 3, 0};
  zone.size = {4, 6, 4};
  ai->zone = engine::Ref<engine::Collider>(zone);
  enemy->Object().SetPosition({0, 0, 20});
  Frames(2);
  EXPECT_EQ(ai->CurrentState(), State::Chase);
  float before = enemy->Object().Position().z;
  Frames(30);
  EXPECT_LT(enemy->Object().Position().z, before - 1.0f);  // coming at 3 m/s
}

TEST_F(LiveTest, WindsUpAndHitsForTenPointFourSecondsLater) {
  ai->onAttackSound.push_back(Note("roar"));
  ASSERT_TRUE(RunUntil([&] { return ai->CurrentState() == State::WindUp; }));
  const double windUp = Now();
  EXPECT_EQ(log.size(), 1u);  // the attack sound is asked for as the wind-up begins
  EXPECT_EQ(ai->Attacks(), 1);
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  EXPECT_NEAR(Now() - windUp, 0.4, 0.5 / 60);
  EXPECT_FLOAT_EQ(player->Health(), 90.0f);
}

TEST_F(LiveTest, CoolsDownOnePointFiveSecondsAfterTheBlowFollowsThrough) {
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  const double strike = LiveNow();
  ASSERT_TRUE(RunUntil([&] { return ai->Attacks() == 2; }));
  // 0.2 s of follow-through, 1.5 s of cooldown (jitter off in this fixture), in the live world's
  // time: the blow's hit-stop is not part of it.
  EXPECT_NEAR(LiveNow() - strike, 1.7, 1.5 / 60);
}

TEST_F(LiveTest, TheCooldownJitterComesFromTheSeededRandomNumbers) {
  ai->cooldownJitter = 0.5;
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  const double strike = Now();
  ASSERT_TRUE(RunUntil([&] { return ai->Attacks() == 2; }));
  double gap = Now() - strike;
  EXPECT_GE(gap, 1.7 - 1e-6);
  EXPECT_LE(gap, 2.2 + 1.0 / 60);
}

TEST_F(LiveTest, APlayerWhoStepsOutOfReachIsNotHit) {
  ASSERT_TRUE(RunUntil([&] { return ai->CurrentState() == State::WindUp; }));
  player->Object().SetPosition(player->Object().Position() + Vec3(0, 0, -3));
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  EXPECT_FLOAT_EQ(player->Health(), 100.0f);
}

TEST_F(LiveTest, ABlockFacingTheEnemyStopsTheBlowWithRecoilAndDefenceSounds) {
  engine.Input().HoldKey("L");
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  EXPECT_FLOAT_EQ(player->Health(), 100.0f);
  EXPECT_EQ(Count("audio.play", "MeleeController.hitAudio recoil"), 1);
  EXPECT_EQ(Count("audio.play", "MeleeController.hitAudio defence"), 1);
}

TEST_F(LiveTest, ABlockFacingAwayDoesNotStopTheBlow) {
  player->Object().SetEuler({0, 180, 0});
  engine.Input().HoldKey("L");
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  EXPECT_FLOAT_EQ(player->Health(), 90.0f);
  EXPECT_EQ(Count("audio.play", "defence"), 0);
}

TEST_F(LiveTest, ADeadEnemyStandsStillAndNeverAttacks) {
  enemy->Kill();
  Frames(180);
  EXPECT_EQ(ai->CurrentState(), State::Idle);
  EXPECT_EQ(ai->Attacks(), 0);
  EXPECT_NEAR(enemy->Object().Position().z, 3.0f, 1e-4f);
}

TEST_F(LiveTest, ADeadPlayerIsLeftAlone) {
  player->Kill();
  Frames(120);
  EXPECT_EQ(ai->Attacks(), 0);
}

TEST_F(LiveTest, EnemiesKeepApart) {
  MeleeCharacter* second = AddEnemy(nullptr, "Enemy2", {0, 0, 3});
  Frames(60);
  float apart = Facing::GroundDistance(enemy->Object().Position(), second->Object().Position());
  EXPECT_GE(apart, 1.0f);
}

TEST_F(LiveTest, AScriptedWorldLeavesTheEnemyAlone) {
  LiveWorld::SetEnabled(false);
  Frames(180);
  EXPECT_EQ(ai->Attacks(), 0);
  EXPECT_NEAR(enemy->Object().Position().z, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::testing
