// Riding and getting down in a live world: the horse steered by the move input with a turning
// rate, its gaits, its refusal of a cliff, its turn away from a wall; a dismount only where the
// player can stand, refused with a reason elsewhere; mounting through a wall refused.

#include <cmath>

#include "tests/platform/live_fixture.h"

namespace platform::testing {
namespace {

// The floor is 60 m square around the origin (its edge at 30 m); the player on the horse at the
// origin, facing +z, the enemy out of the way.
class Riding : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ai->SetEnabled(false);
    enemy->Object().SetPosition({-20, 0, -20});
    engine::SceneObject& h = engine.CreateObject("Horse");
    horse = &h.Add<HorseController>();
    horse->rider = engine::Ref<engine::SceneObject>(player->Object());
    controller->horse = engine::Ref<HorseController>(*horse);
    Frames(1);
    engine.Input().PressKey("E");
    Frames(1);
  }
  void Wall(Vec3 at, Vec3 size) {
    engine::SceneObject& w = engine.CreateObject("Wall");
    w.SetPosition(at);
    w.Add<engine::Collider>().size = size;
    w.Add<SolidBox>();
  }
  Vec3 At() const { return player->Object().Position(); }
  float Yaw() const { return player->Object().Euler().y; }
  HorseController* horse = nullptr;
};

TEST_F(Riding, TheHorseTurnsTowardsTheMoveAtItsTurningRate) {
  ASSERT_TRUE(controller->Riding());
  MoveInput::Set({1, 0});  // to the right of the camera's heading: +x
  Frames(15);
  // A quarter second at 180 degrees a second: 45 degrees round, not all the way.
  EXPECT_NEAR(Yaw(), 45.0f, 4.0f);
  Frames(45);
  EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
  EXPECT_GT(At().x, 3.0f);
}

TEST_F(Riding, TheGaitsChangeTheSpeed) {
  MoveInput::Set({0, 1});
  Frames(30);
  const float trot = At().z;
  EXPECT_NEAR(trot, 4.5f, 0.2f);
  horse->CallOperation("Run");
  Frames(30);
  EXPECT_NEAR(At().z - trot, 7.0f, 0.2f);
}

TEST_F(Riding, TheHorseStopsAtTheEdgeOfTheGround) {
  MoveInput::Set({0, 1});
  Frames(600);  // far longer than the ride to the edge at 30 m
  EXPECT_LT(At().z, 30.0f);
  EXPECT_GT(At().z, 27.0f);
  EXPECT_NEAR(At().y, 0.0f, 1e-3f);
  EXPECT_TRUE(controller->Riding());
}

TEST_F(Riding, TheHorseTurnsAwayFromAWallItRunsInto) {
  Wall({0, 2, 5}, {20, 4, 0.5f});
  MoveInput::Set({0.2f, 1});
  Frames(240);
  EXPECT_LT(At().z, 4.75f - 0.5f + 1e-3f);  // held by the wall
  EXPECT_GT(std::fabs(At().x), 3.0f);       // and gone along it
}

TEST_F(Riding, DismountingBesideAWallStepsDownOnTheOtherSide) {
  Wall({-1.5f, 2, 0}, {0.5f, 4, 6});  // close on the left
  engine.Input().PressKey("E");
  Frames(1);
  EXPECT_FALSE(controller->Riding());
  EXPECT_NEAR(At().x, 1.5f, 1e-3f);  // on the right
  EXPECT_TRUE(controller->LastRefusal().empty());
}

TEST_F(Riding, DismountingWithWallsAndEdgesOnEverySideIsRefusedWithAReason) {
  // Walls left and right, close before and behind: no side to step down to.
  Wall({-1.2f, 2, 0}, {0.5f, 4, 6});
  Wall({1.2f, 2, 0}, {0.5f, 4, 6});
  Wall({0, 2, 1.2f}, {2, 4, 0.5f});
  Wall({0, 2, -1.2f}, {2, 4, 0.5f});
  const Vec3 at = At();
  engine.Input().PressKey("E");
  Frames(1);
  EXPECT_TRUE(controller->Riding());
  EXPECT_NE(controller->LastRefusal(), "");
  EXPECT_NEAR(Facing::GroundDistance(At(), at), 0.0f, 1e-3f);
}

TEST_F(Riding, DismountingAtACliffSteppsDownOnTheGroundSide) {
  // At the right-hand edge of the floor, facing along it: the left is open air.
  player->Object().SetPosition({29.6f, 0, 0});
  player->Object().SetEuler({0, 180, 0});  // facing -z: its left is +x, over the edge
  Frames(2);
  engine.Input().PressKey("E");
  Frames(2);
  EXPECT_FALSE(controller->Riding());
  EXPECT_LT(At().x, 29.6f);
  EXPECT_NEAR(At().y, 0.0f, 1e-3f);
}

TEST_F(Riding, PressingTheMountKeyEveryFrameKeepsThePlayerInsideTheWalls) {
  Wall({-3.0f, 2, 0}, {0.5f, 4, 30});
  Wall({3.0f, 2, 0}, {0.5f, 4, 30});
  for (int i = 0; i < 4000; ++i) {
    engine.Input().PressKey("E");
    Frames(1);
    Vec3 at = At();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    ASSERT_LT(std::fabs(at.x), 2.75f - 0.5f + 1e-3f) << "frame " << i;
  }
}

TEST_F(Riding, MountingThroughAWallIsRefused) {
  engine.Input().PressKey("E");
  Frames(1);
  ASSERT_FALSE(controller->Riding());
  horse->Object().SetPosition({0, 0, 2.5f});
  player->Object().SetPosition({0, 0, 0});
  Wall({0, 2, 1.2f}, {4, 4, 0.3f});
  Frames(1);
  engine.Input().PressKey("E");
  Frames(1);
  EXPECT_FALSE(controller->Riding());
  EXPECT_NE(controller->LastRefusal(), "");
}

TEST_F(Riding, TheMountOperationMountsAndDismounts) {
  controller->CallOperation("Mount");
  Frames(1);
  EXPECT_FALSE(controller->Riding());
  controller->CallOperation("Mount");
  Frames(1);
  EXPECT_TRUE(controller->Riding());
}

}  // namespace
}  // namespace platform::testing
