// The gameplay scene in a live world: a swing on the spot sweeps the player's sword across the arc
// in front, and the sword's trail draws that arc (no walking needed for a ribbon).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/mesh.h"
#include "game/core/GameplayNames.h"
#include "game/effects/MeleeWeaponTrail.h"
#include "platform/Facing.h"
#include "platform/LiveWorld.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace game::testing {
namespace {

class SwordTrailLive : public GameplaySceneTest {
 protected:
  void SetUp() override {
    GameplaySceneTest::SetUp();
    platform::LiveWorld::SetEnabled(true);
  }
};

TEST_F(SwordTrailLive, AStandingSwingDrawsTheArcInFront) {
  Play(1);
  Frames(2);
  engine::SceneObject* player = engine.FindActive(game::kPlayerObjectName);
  engine::SceneObject* sword = engine.FindActive("Game_Controller.sword");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(sword, nullptr);
  auto* trail = sword->Get<MeleeWeaponTrail>();
  ASSERT_NE(trail, nullptr);
  const engine::Vec3 standing = player->Position();
  const float facing = player->Euler().y;

  engine.Input().PressKey("J");
  Frames(18);  // most of the 0.35 s weak swing

  EXPECT_EQ(player->Position(), standing);  // the player stood still
  const auto& vertices = trail->TrailMesh()->Vertices();
  ASSERT_GE(vertices.size(), 8u);
  float most = -180.0f, least = 180.0f, widest = 0.0f;
  for (const engine::Vec3& v : vertices) {
    float h = std::remainder(platform::Facing::YawOf(v - standing, facing) - facing, 360.0f);
    most = std::max(most, h);
    least = std::min(least, h);
    widest = std::max(widest, platform::Facing::GroundDistance(standing, v));
  }
  // The ribbon spreads from the player's right across the front to the left, out to the tip.
  EXPECT_GT(most, 30.0f);
  EXPECT_LT(least, -30.0f);
  EXPECT_GT(widest, 1.3f);
}

}  // namespace
}  // namespace game::testing
