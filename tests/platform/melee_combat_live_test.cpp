// The live world's combat rules: the wind-up telegraph, the hit-stop, the two-attacker limit,
// what interrupts a wind-up, the height rule, blocks and rolls, the kick, the hop and the sprint,
// the poses and the camera's effects, and a copied enemy's fresh life.

#include <cmath>

#include "engine/model_look.h"
#include "tests/platform/live_fixture.h"

namespace platform::testing {
namespace {

using State = MeleeEnemyAI::State;
using engine::ModelAction;
using engine::ModelPose;

class Combat : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    enemyPose = &enemy->Object().Add<ModelPose>();
    playerPose = &player->Object().Add<ModelPose>();
    view = &camera->Object().Add<engine::ViewEffects>();
  }
  // Frames until the enemy stands within reach, winding up.
  void UntilWindUp() {
    ASSERT_TRUE(RunUntil([&] { return ai->CurrentState() == State::WindUp; }));
  }
  // Turns the player to face the enemy and swings (J or K) so that the blow lands in the wind-up.
  void FaceEnemy() {
    Vec3 to = enemy->Object().Position() - player->Object().Position();
    player->Object().SetEuler({0, Facing::YawOf(to, 0), 0});
  }
  ModelPose* enemyPose = nullptr;
  ModelPose* playerPose = nullptr;
  engine::ViewEffects* view = nullptr;
};

TEST_F(Combat, TheWindUpRaisesTheWeaponAtLeastPointFourSecondsBeforeTheBlow) {
  UntilWindUp();
  Frames(1);
  const double from = Now();
  EXPECT_EQ(enemyPose->action, ModelAction::WindUp);
  float lastPhase = enemyPose->phase;
  while (ai->Strikes() == 0 && Now() - from < 2.0) {
    Frames(1);
    if (ai->Strikes() == 0) {
      EXPECT_EQ(enemyPose->action, ModelAction::WindUp);
      EXPECT_GE(enemyPose->phase, lastPhase);
      lastPhase = enemyPose->phase;
    }
  }
  EXPECT_GE(Now() - from + 1.0 / 60, 0.4 - 1e-6);
  EXPECT_EQ(enemyPose->action, ModelAction::Strike);
}

TEST_F(Combat, ALandedBlowStopsTheLiveWorldForSixtyMillisecondsButNotTheEngine) {
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  ASSERT_FLOAT_EQ(player->Health(), 90.0f);
  const double live = LiveNow(), clock = Now();
  const Vec3 at = enemy->Object().Position();
  Frames(1);
  EXPECT_TRUE(LiveClock::Stopped());
  EXPECT_GT(Now(), clock);                        // the engine's time runs on
  EXPECT_DOUBLE_EQ(LiveNow(), live);              // the live world's does not
  EXPECT_EQ(enemy->Object().Position().z, at.z);  // nothing moves
  EXPECT_EQ(engine.GetClock().Scale(), 1.0);      // and the time scale is untouched
  Frames(10);
  EXPECT_FALSE(LiveClock::Stopped());
  EXPECT_NEAR((Now() - clock) - (LiveNow() - live), LiveClock::kHitStopSeconds, 1e-9);
  EXPECT_GE(LiveClock::kHitStopSeconds, 0.05);
  EXPECT_LE(LiveClock::kHitStopSeconds, 0.08);
}

TEST_F(Combat, ABlowTakenFlinchesPushesBackAndFlashesTheScreensEdge) {
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  const Vec3 at = player->Object().Position();
  Frames(1);
  EXPECT_EQ(playerPose->action, ModelAction::Hit);
  EXPECT_GT(playerPose->flash, 0.0f);
  EXPECT_GT(view->edgeFlash, 0.5f);
  EXPECT_GT(view->shake, 0.0f);
  Frames(30);
  EXPECT_LT(player->Object().Position().z, at.z - 0.2f);  // pushed back, away from the enemy
  EXPECT_FLOAT_EQ(view->edgeFlash, 0.0f);                 // and the effects have faded
  EXPECT_FLOAT_EQ(view->shake, 0.0f);
}

TEST_F(Combat, ABlockedBlowThrowsSparksAndTheAttackerReelsBack) {
  engine.Input().HoldKey("L");
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }));
  EXPECT_EQ(ai->Recoils(), 1);
  EXPECT_EQ(ai->CurrentState(), State::Flinch);
  EXPECT_EQ(controller->Parries(), 1);
  const float before = enemy->Object().Position().z;
  Frames(1);
  EXPECT_GT(playerPose->sparks, 0.0f);
  EXPECT_EQ(playerPose->action, ModelAction::Guard);
  Frames(12);
  EXPECT_GT(enemy->Object().Position().z, before + 0.3f);
  EXPECT_FLOAT_EQ(player->Health(), 100.0f);
}

// Which blows cut a wind-up short: only a strong blow or a kick.
struct Interruption {
  const char* key;
  bool interrupts;
  float damage;
};
class Interruptions : public Combat, public ::testing::WithParamInterface<Interruption> {};

TEST_P(Interruptions, OnlyAStrongBlowOrAKickStopsAWindUp) {
  const Interruption c = GetParam();
  ai->windUpSeconds = 0.9;  // long enough for any blow to land inside it
  UntilWindUp();
  FaceEnemy();
  engine.Input().PressKey(c.key);
  ASSERT_TRUE(RunUntil([&] { return enemy->Health() < 30.0f; }, 1.0));
  EXPECT_FLOAT_EQ(enemy->Health(), 30.0f - c.damage);
  Frames(90);
  EXPECT_EQ(ai->Interruptions(), c.interrupts ? 1 : 0);
  EXPECT_EQ(player->Health(), c.interrupts ? 100.0f : 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Blows, Interruptions,
                         ::testing::Values(Interruption{"J", false, 10.0f},
                                           Interruption{"K", true, 25.0f},
                                           Interruption{"F", true, 5.0f}));

TEST_F(Combat, AKickPushesTheEnemyBackAMetre) {
  enemy->Object().SetPosition({0, 0, 1.2f});
  engine.Input().PressKey("F");
  ASSERT_TRUE(RunUntil([&] { return enemy->Health() < 30.0f; }, 1.0));
  const float from = enemy->Object().Position().z;
  EXPECT_EQ(controller->Kicks(), 1);
  EXPECT_FLOAT_EQ(enemy->Health(), 25.0f);
  Frames(16);  // the hit-stop, then the push walked out; the enemy still reels
  EXPECT_EQ(ai->CurrentState(), State::Flinch);
  EXPECT_NEAR(enemy->Object().Position().z - from, 1.0f, 0.1f);
}

TEST_F(Combat, ARollCoversThreeMetresInPointFourSecondsAndNoBlowLandsDuringIt) {
  ai->windUpSeconds = 0.6;
  UntilWindUp();
  Frames(20);  // 0.27 s before the blow the player rolls sideways
  camera->SetYaw(0);
  MoveInput::Set({1, 0});
  const Vec3 at = player->Object().Position();
  engine.Input().PressKey("C");
  Frames(1);
  EXPECT_TRUE(controller->Evading());
  EXPECT_EQ(playerPose->action, ModelAction::Roll);
  ASSERT_TRUE(RunUntil([&] { return !controller->Rolling(); }, 1.0));
  EXPECT_NEAR(Facing::GroundDistance(at, player->Object().Position()), 3.0f, 0.15f);
  EXPECT_EQ(ai->Strikes(), 1);
  EXPECT_FLOAT_EQ(player->Health(), 100.0f);
}

TEST_F(Combat, ARollStraightThroughTheBlowTakesNoDamage) {
  ai->windUpSeconds = 0.5;
  UntilWindUp();
  Frames(24);  // the blow lands inside the roll
  MoveInput::Set({0, 0});
  engine.Input().PressKey("C");
  ASSERT_TRUE(RunUntil([&] { return ai->Strikes() == 1; }, 1.0));
  EXPECT_TRUE(controller->Rolling());
  EXPECT_FLOAT_EQ(player->Health(), 100.0f);
}

TEST_F(Combat, SprintingIsOnePointSixTimesTheWalk) {
  ai->SetEnabled(false);
  enemy->Object().SetPosition({20, 0, 20});
  MoveInput::Set({0, -1});
  engine.Input().HoldKey("Left Shift");
  Frames(1);
  const float from = player->Object().Position().z;
  Frames(60);
  EXPECT_NEAR(from - player->Object().Position().z, 6.4f, 0.15f);
  engine.Input().ReleaseKey("Left Shift");
  Frames(1);
  controller->CallOperation("Sprint", 1);
  EXPECT_TRUE(controller->Sprinting());
  controller->CallOperation("Sprint", 0);
  EXPECT_FALSE(controller->Sprinting());
}

TEST_F(Combat, AHopClearsHalfAMetreThatWalkingCannot) {
  ai->SetEnabled(false);
  enemy->Object().SetPosition({20, 0, 20});
  engine::SceneObject& step = engine.CreateObject("Step");
  step.SetPosition({0, 0.25f, 5.0f});
  step.Add<engine::Collider>().size = {4, 0.5f, 6};
  step.Add<SolidBox>();
  MoveInput::Set({0, 1});
  Frames(60);
  EXPECT_LT(player->Object().Position().z, 2.1f);  // held by the step's face
  player->Object().SetPosition({0, 0, 1.0f});
  Frames(2);
  engine.Input().PressKey("Space");
  Frames(40);
  EXPECT_GT(player->Object().Position().z, 2.5f);
  EXPECT_NEAR(player->Object().Position().y, 0.5f, 0.01f);  // on top of it
}

TEST_F(Combat, BlowsReachOnlyTargetsWithinAMetreOfHeight) {
  // The enemy up on a ledge 2 m high, straight above reach: neither side lands a blow.
  engine::SceneObject& ledge = engine.CreateObject("Ledge");
  ledge.SetPosition({0, 1.0f, 1.5f});
  ledge.Add<engine::Collider>().size = {1.2f, 2.0f, 1.2f};
  ledge.Add<SolidBox>();
  enemy->Object().SetPosition({0, 2.0f, 1.5f});
  ai->attackRange = 2.0f;
  Frames(180);
  EXPECT_GE(ai->Strikes(), 1);
  EXPECT_FLOAT_EQ(player->Health(), 100.0f);
  engine.Input().PressKey("K");
  Frames(60);
  EXPECT_FLOAT_EQ(enemy->Health(), 30.0f);
}

TEST_F(Combat, AtMostTwoEnemiesAttackAtOnceAndTheOthersWait) {
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * 1.57f;
    AddEnemy(nullptr, "More" + std::to_string(i), {3.0f * std::sin(a), 0, 3.0f * std::cos(a)});
  }
  int most = 0;
  bool waited = false;
  for (int f = 0; f < 600; ++f) {
    Frames(1);
    int attacking = MeleeEnemyAI::AttackersOf(player->Object());
    most = std::max(most, attacking);
    for (const MeleeEnemyAI* e : MeleeEnemyAI::Live()) waited = waited || e->Waiting();
    if (player->IsDead()) player->AddHealth(100);
  }
  EXPECT_EQ(most, MeleeEnemyAI::kMaxAttackers);
  EXPECT_TRUE(waited);
}

TEST_F(Combat, AFelledEnemyFallsAndLies) {
  enemy->Kill();
  Frames(1);
  EXPECT_EQ(enemyPose->action, ModelAction::Dead);
  EXPECT_LT(enemyPose->phase, 0.5f);
  Frames(60);
  EXPECT_EQ(enemyPose->action, ModelAction::Dead);
  EXPECT_FLOAT_EQ(enemyPose->phase, 1.0f);
}

TEST_F(Combat, PosesFollowWhatThePlayerDoes) {
  ai->SetEnabled(false);
  enemy->Object().SetPosition({20, 0, 20});
  Frames(1);
  EXPECT_EQ(playerPose->action, ModelAction::Idle);
  MoveInput::Set({0, 1});
  Frames(10);
  EXPECT_EQ(playerPose->action, ModelAction::Move);
  EXPECT_NEAR(playerPose->speed, 4.0f, 0.1f);
  MoveInput::Set({0, 0});
  engine.Input().PressKey("K");
  Frames(12);
  EXPECT_EQ(playerPose->action, ModelAction::SwingStrong);
  EXPECT_NEAR(playerPose->phase, 11.0f / 48.0f, 0.03f);
  Frames(60);
  engine.Input().HoldKey("L");
  Frames(1);
  EXPECT_EQ(playerPose->action, ModelAction::Guard);
}

// A copy of a live enemy starts a fresh life: it does not follow its original's character.
TEST_F(Combat, ACopiedEnemyFollowsItsOwnCharacterNotItsOriginals) {
  Frames(5);  // the original has looked its character up
  engine::SceneObject& other = engine.CreateObject("Copy");
  other.SetPosition({5, 0, 5});
  Body(other);
  other.Add<MeleeCharacter>(30.0f);
  auto copy = std::static_pointer_cast<MeleeEnemyAI>(ai->Clone());
  EXPECT_EQ(copy->CurrentState(), State::Idle);
  EXPECT_EQ(copy->Attacks(), 0);
  other.Attach(copy);
  enemy->Kill();
  Frames(120);
  EXPECT_NE(copy->CurrentState(), State::Idle);  // alive, it fights
  EXPECT_GE(copy->Attacks(), 1);
}

}  // namespace
}  // namespace platform::testing
