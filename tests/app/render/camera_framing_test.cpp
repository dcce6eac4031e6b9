// How the live world's camera frames the fight, seen through the view the window draws with: the
// player low in the picture and off its middle column, the enemies ahead in view above it.

#include <gtest/gtest.h>

#include "app/render/view.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "scenes/level_names.h"
#include "tests/support/live_level10.h"

namespace app::render {
namespace {

constexpr float kWidth = 1280.0f, kHeight = 720.0f;

TEST(CameraFraming, ThePlayerStandsLowAndOffTheMiddleWithTheEnemiesAheadInView) {
  testing_support::LiveLevel10 level;
  level.Step(5);
  const engine::Camera* camera = ActiveCamera(level.Engine());
  ASSERT_NE(camera, nullptr);
  const ViewCamera view = ViewCamera::Of(*camera, kWidth / kHeight);
  engine::SceneObject* player = level.Player();
  ASSERT_NE(player, nullptr);
  engine::Vec2 p;
  ASSERT_TRUE(view.Project(player->Position() + engine::Vec3(0, 1.0f, 0), kWidth, kHeight, p));
  EXPECT_GT(p.y, kHeight * 0.5f);   // the lower half (y grows downwards)
  EXPECT_LT(p.y, kHeight * 0.95f);  // but whole on the screen
  EXPECT_LT(p.x, kWidth * 0.42f);   // left of the middle column: the camera is over the right
                                    // shoulder
  EXPECT_GT(p.x, kWidth * 0.1f);
  EXPECT_LT(p.x, kWidth * 0.9f);
  // The first enemy stands ahead in the arena: in the picture, above the player.
  engine::SceneObject* enemy = level.Engine().FindActive(scenes::EnemyName(10, 1));
  ASSERT_NE(enemy, nullptr);
  engine::Vec2 e;
  ASSERT_TRUE(view.Project(enemy->Position() + engine::Vec3(0, 1.0f, 0), kWidth, kHeight, e));
  EXPECT_GT(e.x, 0.0f);
  EXPECT_LT(e.x, kWidth);
  EXPECT_LT(e.y, p.y);
  // The screen's right is the camera's right: a point to the player's right shows to its right.
  engine::Vec2 r;
  ASSERT_TRUE(view.Project(player->Position() + engine::Vec3(0, 1.0f, 0) + camera->Object().Right(),
                           kWidth, kHeight, r));
  EXPECT_GT(r.x, p.x + 20.0f);
}

}  // namespace
}  // namespace app::render
