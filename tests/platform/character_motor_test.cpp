// The live world's kinematic character controller: standing on ground, sliding along walls,
// gravity, and no tunnelling through thin boxes however long the step.

#include <gtest/gtest.h>

#include <vector>

#include "platform/CharacterMotor.h"
#include "platform/LiveWorld.h"
#include "platform/SolidBox.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {
namespace {

using engine::Vec3;

// A 1 x 2 x 1 character standing with its feet at `feet`.
Box Character(Vec3 feet) { return Box{feet + Vec3(-0.5f, 0, -0.5f), feet + Vec3(0.5f, 2, 0.5f)}; }

const Box kFloor{{-10, -1, -10}, {10, 0, 10}};
const Box kWall{{-10, 0, 3}, {10, 4, 3.5f}};  // across +z, 3 m ahead

TEST(CharacterMotorSweep, StandsOnTheGroundItFallsOnto) {
  std::vector<Box> solids{kFloor};
  SweepResult r = CharacterMotor::Sweep(Character({0, 0.5f, 0}), {0, -3, 0}, solids);
  EXPECT_FLOAT_EQ(r.moved.y, -0.5f);
  EXPECT_TRUE(r.grounded);
  EXPECT_FALSE(r.blocked);
}

TEST(CharacterMotorSweep, WalksOverTheGroundItStandsOn) {
  std::vector<Box> solids{kFloor};
  SweepResult r = CharacterMotor::Sweep(Character({0, 0, 0}), {1, -0.01f, 2}, solids);
  EXPECT_FLOAT_EQ(r.moved.x, 1);
  EXPECT_FLOAT_EQ(r.moved.z, 2);
  EXPECT_FLOAT_EQ(r.moved.y, 0);
  EXPECT_TRUE(r.grounded);
}

TEST(CharacterMotorSweep, SlidesAlongAWallItWalksInto) {
  std::vector<Box> solids{kFloor, kWall};
  SweepResult r = CharacterMotor::Sweep(Character({0, 0, 2}), {1, 0, 1}, solids);
  EXPECT_FLOAT_EQ(r.moved.x, 1);     // along the wall: unhindered
  EXPECT_FLOAT_EQ(r.moved.z, 0.5f);  // into it: up to its face
  EXPECT_TRUE(r.blocked);
}

struct TunnelCase {
  const char* name;
  float speed;
  double frame;
  float wallThickness;
};

void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

class NoTunnelling : public ::testing::TestWithParam<TunnelCase> {};

// Walking straight at a wall for many frames never gets past its near face.
TEST_P(NoTunnelling, StopsAtTheNearFace) {
  const TunnelCase& c = GetParam();
  std::vector<Box> solids{kFloor, Box{{-10, 0, 3}, {10, 4, 3 + c.wallThickness}}};
  Box self = Character({0, 0, 0});
  float step = c.speed * static_cast<float>(c.frame);
  const int steps = static_cast<int>(3.0f / step) + 20;
  for (int i = 0; i < steps; ++i) {
    SweepResult r = CharacterMotor::Sweep(self, {0, 0, step}, solids);
    self.min += r.moved;
    self.max += r.moved;
  }
  EXPECT_NEAR(self.max.z, 3.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, NoTunnelling,
                         ::testing::Values(TunnelCase{"Walk60Hz", 4, 1.0 / 60, 0.5f},
                                           TunnelCase{"Ride60Hz", 9, 1.0 / 60, 0.5f},
                                           TunnelCase{"RideTenthSecond", 9, 0.1, 0.5f},
                                           TunnelCase{"RideTenthSecondPaperWall", 9, 0.1, 0.01f},
                                           TunnelCase{"OneHugeStep", 1000, 0.1, 0.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterMotorSweep, FallsWhereThereIsNoGround) {
  std::vector<Box> solids{kFloor};
  SweepResult r = CharacterMotor::Sweep(Character({12, 0, 0}), {0, -1, 0}, solids);
  EXPECT_FLOAT_EQ(r.moved.y, -1);
  EXPECT_FALSE(r.grounded);
}

TEST(CharacterMotorSweep, FeetSunkIntoTheGroundComeUpOntoIt) {
  std::vector<Box> solids{kFloor};
  SweepResult r = CharacterMotor::Sweep(Character({0, -0.75f, 0}), {0, -0.1f, 0}, solids);
  EXPECT_FLOAT_EQ(r.moved.y, 0.75f);
  EXPECT_TRUE(r.grounded);
}

TEST(CharacterMotorSweep, WalksOutOfABoxItIsCaughtIn) {
  std::vector<Box> solids{kFloor, kWall};
  SweepResult r = CharacterMotor::Sweep(Character({0, 0, 3.2f}), {0, 0, -2}, solids);
  EXPECT_FLOAT_EQ(r.moved.z, -2);
}

// A character on an object in the engine: gravity pulls it onto the ground's solid box and holds
// it there; off the edge it falls, and a box whose object is hidden does not hold it.
class CharacterMotorInWorld : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& g = s.Create("Ground");
      g.SetPosition({0, -0.5f, 0});
      g.Add<engine::Collider>().size = {10, 1, 10};
      g.Add<SolidBox>();
      ground = &g;
      engine::SceneObject& c = s.Create("Character");
      c.SetPosition({0, 1, 0});
      auto& body = c.Add<engine::Collider>();
      body.center = {0, 1, 0};
      body.size = {1, 2, 1};
      character = &c;
    });
  }
  void Steps(int n, Vec3 walk = Vec3(0)) {
    for (int i = 0; i < n; ++i) motor.Step(*character, walk, 1.0f / 60);
  }
  CharacterMotor motor;
  engine::SceneObject* ground = nullptr;
  engine::SceneObject* character = nullptr;
};

TEST_F(CharacterMotorInWorld, GravityBringsItDownOntoTheGround) {
  Steps(60);
  EXPECT_NEAR(character->Position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(motor.Grounded());
  EXPECT_FLOAT_EQ(motor.FallSpeed(), 0.0f);
}

TEST_F(CharacterMotorInWorld, WalkingOffTheEdgeFalls) {
  Steps(60);
  Steps(120, Vec3(4, 0, 0));  // 8 m to the right: past the edge at 5 m
  EXPECT_LT(character->Position().y, -2.0f);
  EXPECT_FALSE(motor.Grounded());
}

TEST_F(CharacterMotorInWorld, AHiddenBoxHoldsNothing) {
  ground->Hide();
  Steps(30);
  EXPECT_LT(character->Position().y, 0.0f);
}

}  // namespace
}  // namespace platform::testing
