// The player's controller in a live world: the move input relative to the camera, turning to
// face the move, swings that hit once within reach and arc, the trail notifications, the guard
// while held, mounting within reach, and a player who holds still.

#include <cmath>

#include "tests/platform/live_fixture.h"

namespace platform::testing {
namespace {

class LiveController : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    // The enemy stands within reach in front, out of its own chase: it only takes the blows.
    ai->SetEnabled(false);
    enemy->Object().SetPosition({0, 0, 1.5f});
  }
  Vec3 At() const { return player->Object().Position(); }
};

TEST_F(LiveController, WalksAtFourMetresASecondWhereTheCameraLooks) {
  MoveInput::Set({0, 1});
  Frames(60);
  EXPECT_NEAR(At().z, 4.0f, 0.1f);
  EXPECT_NEAR(At().x, 0.0f, 1e-3f);
  camera->SetYaw(90);
  MoveInput::Set({0, 0});
  Frames(1);
  MoveInput::Set({0, 1});
  Frames(30);
  EXPECT_NEAR(At().x, 2.0f, 0.1f);
  EXPECT_NEAR(player->Object().Euler().y, 90.0f, 0.5f);  // turned to face the move
}

TEST_F(LiveController, KeysAddToTheMoveInputAndTheLengthStaysOne) {
  engine.Input().HoldKey("W");
  engine.Input().HoldKey("D");
  Frames(61);
  Vec3 at = At();
  EXPECT_NEAR(std::sqrt(at.x * at.x + at.z * at.z), 4.0f, 0.15f);
  EXPECT_NEAR(at.x, at.z, 0.05f);
}

TEST_F(LiveController, AWeakSwingHitsOnceForTen) {
  controller->onSwingStart.push_back(Note("trail on"));
  controller->onSwingEnd.push_back(Note("trail off"));
  Frames(1);
  log.clear();
  engine.Input().PressKey("J");
  Frames(1);
  EXPECT_TRUE(controller->Swinging());
  ASSERT_EQ(log, std::vector<std::string>{"trail on"});
  Frames(30);  // past the end of the 0.35 s swing
  EXPECT_FLOAT_EQ(enemy->Health(), 20.0f);
  EXPECT_FALSE(controller->Swinging());
  EXPECT_EQ(log, (std::vector<std::string>{"trail on", "trail off"}));
}

TEST_F(LiveController, ThreeWeakOrTwoStrongSwingsFellAThirtyHealthEnemy) {
  for (int i = 0; i < 3; ++i) {
    engine.Input().PressKey("J");
    Frames(25);
  }
  EXPECT_TRUE(enemy->IsDead());
  enemy->AddHealth(30);
  for (int i = 0; i < 2; ++i) {
    engine.Input().PressKey("K");
    Frames(50);
  }
  EXPECT_TRUE(enemy->IsDead());
}

TEST_F(LiveController, ASecondPressDuringASwingIsNoSecondSwing) {
  engine.Input().PressKey("K");
  Frames(5);
  engine.Input().PressKey("K");
  Frames(60);
  EXPECT_FLOAT_EQ(enemy->Health(), 5.0f);
}

TEST_F(LiveController, ASwingMissesWhatIsBehindOrOutOfReach) {
  MeleeCharacter* behind = AddEnemy(nullptr, "Behind", {0, 0, -1});
  MeleeCharacter* far = AddEnemy(nullptr, "Far", {0, 0, 2.5f});
  behind->Object().Get<MeleeEnemyAI>()->SetEnabled(false);
  far->Object().Get<MeleeEnemyAI>()->SetEnabled(false);
  Frames(1);
  engine.Input().PressKey("K");
  Frames(60);
  EXPECT_FLOAT_EQ(behind->Health(), 30.0f);
  EXPECT_FLOAT_EQ(far->Health(), 30.0f);
}

TEST_F(LiveController, TheGuardIsUpWhileTheKeyIsHeldAndStopsSwings) {
  int blocks = 0;
  controller->onBlock.push_back(engine::Listener::Function([&] { ++blocks; }));
  engine.Input().HoldKey("L");
  Frames(1);
  EXPECT_TRUE(controller->Blocking());
  EXPECT_EQ(blocks, 1);
  engine.Input().PressKey("J");
  Frames(30);
  EXPECT_FLOAT_EQ(enemy->Health(), 30.0f);
  EXPECT_TRUE(controller->Blocking());
  engine.Input().ReleaseKey("L");
  Frames(1);
  EXPECT_FALSE(controller->Blocking());
}

TEST_F(LiveController, ADeadOrHeldPlayerDoesNotMove) {
  MoveInput::Set({0, 1});
  controller->holdStill = [] { return true; };
  Frames(30);
  EXPECT_NEAR(At().z, 0.0f, 1e-4f);
  controller->holdStill = nullptr;
  player->Kill();
  Frames(30);
  EXPECT_NEAR(At().z, 0.0f, 1e-4f);
}

TEST_F(LiveController, AScriptedWorldMovesNothingAndSwingsHitNothing) {
  LiveWorld::SetEnabled(false);
  MoveInput::Set({0, 1});
  controller->WeakAttack();
  Frames(60);
  EXPECT_NEAR(At().z, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(enemy->Health(), 30.0f);
}

// The horse 4 m to the right: out of reach until the player walks up to it.
class LiveMount : public LiveController {
 protected:
  void SetUp() override {
    LiveController::SetUp();
    engine::SceneObject& h = engine.CreateObject("Horse");
    h.SetPosition({4, 0, 0});
    horse = &h.Add<HorseController>();
    horse->rider = engine::Ref<engine::SceneObject>(player->Object());
    horse->onEndMount.push_back(Note("mounted"));
    controller->horse = engine::Ref<HorseController>(*horse);
  }
  HorseController* horse = nullptr;
};

TEST_F(LiveMount, MountsOnlyWithinThreeMetres) {
  engine.Input().PressKey("E");
  Frames(1);
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::OnFoot);
  EXPECT_NE(horse->StartMount(), "");  // the horse controller says why
  player->Object().SetPosition({1.5f, 0, 0});
  engine.Input().PressKey("E");
  Frames(1);
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::Riding);
  EXPECT_EQ(log, std::vector<std::string>{"mounted"});
}

TEST_F(LiveMount, RidesAtNineMetresASecondAndCarriesTheRider) {
  player->Object().SetPosition({3, 0, 0});
  engine.Input().PressKey("E");
  Frames(1);
  MoveInput::Set({0, 1});
  Frames(60);
  EXPECT_NEAR(At().z, 9.0f, 0.2f);
  EXPECT_NEAR(Facing::GroundDistance(horse->Object().Position(), At()), 0.0f, 1e-4f);
  MoveInput::Set({0, 0});
  engine.Input().PressKey("E");
  Frames(1);
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::OnFoot);
  EXPECT_GT(Facing::GroundDistance(horse->Object().Position(), At()), 1.0f);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// The camera behind the player and over its right shoulder, orbited by its heading; in the riding
// state behind the horse, swinging round after the horse's heading.
TEST_F(LiveController, TheCameraFollowsBehindThePlayer) {
  camera->distance = 5.0f;
  camera->height = 2.5f;
  MoveInput::Set({0, 1});
  Frames(60);
  Vec3 behind = At() - Vec3(0, 0, 5) + Vec3(camera->shoulder, 2.5f, 0);
  // One frame behind: the camera is updated before the player moves.
  EXPECT_NEAR(Facing::GroundDistance(camera->Object().Position(), behind), 0.0f, 0.1f);
  EXPECT_NEAR(camera->Object().Position().y, 2.5f, 1e-3f);
  camera->SetYaw(90);
  Frames(1);
  EXPECT_NEAR(camera->Object().Position().x, At().x - 5.0f, 0.1f);
}

TEST_F(LiveMount, TheRidingCameraTurnsInBehindTheHorse) {
  camera->ridingTarget = engine::Ref<engine::SceneObject>(horse->Object());
  camera->ChangeState("Riding");
  controller->keepCameraState = [] { return true; };  // the game's rule while mounted
  player->Object().SetPosition({3, 0, 0});
  engine.Input().PressKey("E");
  Frames(1);
  camera->SetYaw(0);
  player->Object().SetEuler({0, 90, 0});  // the rider, and so the horse, faces +x
  Frames(60);
  EXPECT_NEAR(std::remainder(camera->Yaw() - 90.0f, 360.0f), 0.0f, 1.0f);
  Vec3 behind = horse->Object().Position() - Vec3(camera->ridingDistance, 0, 0) -
                Vec3(0, 0, camera->ridingShoulder);  // facing +x, the right is -z
  EXPECT_NEAR(Facing::GroundDistance(camera->Object().Position(), behind), 0.0f, 0.5f);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(LiveController, ADragOnTheLookPadOrbitsTheCamera) {
  engine::SceneObject& padObject = engine.CreateObject("LookPad");
  auto& pad = padObject.Add<MeleeTouchPad>();
  camera->lookPad = engine::Ref<MeleeTouchPad>(pad);
  Frames(1);
  const float before = camera->Yaw();
  using A = engine::InputState::PointerAction;
  engine.Input().QueuePointer(A::Down, {900, 360});
  engine.Input().QueuePointer(A::Move, {950, 360});  // 50 pixels: a quarter degree each
  engine.Input().QueuePointer(A::Up);
  Frames(4);
  EXPECT_NEAR(std::remainder(camera->Yaw() - before - 12.5f, 360.0f), 0.0f, 0.5f);
  // The move input is relative to the camera: forward now walks along the new heading.
  MoveInput::Set({0, 1});
  Frames(30);
  Vec3 at = At();
  EXPECT_NEAR(Facing::YawOf(at, 0), camera->Yaw(), 2.0f);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// A wall between the player and where the camera would stand: the camera comes in along its line
// to the player's head and stays on the player's side of the wall, and goes back out once the
// wall has gone.
TEST_F(LiveController, TheCameraDoesNotGoThroughAWall) {
  Frames(2);
  const Vec3 free = camera->Object().Position();
  ASSERT_LT(free.z, At().z - 3.0f);  // well behind the player
  engine::SceneObject& wall = engine.CreateObject("Wall");
  wall.SetPosition(At() + Vec3(0, 2, -2.0f));
  wall.Add<engine::Collider>().size = Vec3(10, 4, 0.5f);
  wall.Add<SolidBox>();
  Frames(2);
  const Vec3 near = camera->Object().Position();
  EXPECT_GT(near.z, At().z - 2.0f + 0.25f);  // in front of the wall's face
  EXPECT_LT(near.z, At().z);                 // still behind the player
  wall.Hide();
  Frames(2);
  EXPECT_NEAR(camera->Object().Position().z, free.z, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
