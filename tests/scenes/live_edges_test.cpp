// The gameplay scene in a live world, edges and walls hold for everyone: a rider who gets down
// beside level 6's shut gate stays on the near side of it; the mount key pressed every frame
// keeps the player on the ground of the level; enemies lured down the path never step off it.
// And the HUD's health bar shows the player's health at every frame.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MoveInput.h"
#include "scenes/gameplay_builder.h"
#include "scenes/level_ground.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class LiveEdges : public GameplaySceneTest {
 protected:
  void SetUp() override {
    GameplaySceneTest::SetUp();
    platform::LiveWorld::SetEnabled(true);
  }
  void Start(int level) {
    level_ = level;
    Play(level);
    Frames(2);
    player = engine.FindActive(game::kPlayerObjectName);
    horse = engine.FindActive("Game_Controller.horse");
    ASSERT_NE(player, nullptr);
    melee = player->Get<platform::MeleeController>();
    ASSERT_NE(melee, nullptr);
  }
  // Relative to the level's start.
  Vec3 Local(const engine::SceneObject& o) const {
    return o.Position() - scenes::LevelOrigin(level_);
  }
  // On the level's ground: above one of its slabs, not below its top.
  bool OnGround(Vec3 local) const {
    bool over = false;
    for (const scenes::GroundSlab& s : scenes::kGround) {
      float maxX = s.max.x;
      if (level_ == 1 && std::string(s.name) == "Start") maxX = scenes::kTrainingStartRight;
      over = over ||
             (local.x >= s.min.x && local.x <= maxX && local.z >= s.min.z && local.z <= s.max.z);
    }
    return over && local.y > -0.05f;
  }
  void Mount() {
    // The horse brought to the mouth of the path, facing up it.
    horse->SetPosition(scenes::LevelOrigin(level_) + Vec3(0.0f, 0.0f, 6.0f));
    horse->SetEuler(Vec3(0.0f));
    player->SetPosition(horse->Position() + Vec3(1.0f, 0.0f, 0.0f));
    Frames(1);
    engine.Input().PressKey(platform::MeleeController::kMountKey);
    Frames(1);
    ASSERT_TRUE(melee->Riding());
  }
  int level_ = 0;
  engine::SceneObject* player = nullptr;
  engine::SceneObject* horse = nullptr;
  platform::MeleeController* melee = nullptr;
};

// Level 6: ride to the shut key gate, turn along it, get down with E, walk on into it.
TEST_F(LiveEdges, GettingDownBesideTheShutGateLeavesTheRiderOnTheNearSide) {
  Start(6);
  ASSERT_NE(horse, nullptr);
  Mount();
  const float from = Local(*player).z;
  platform::MoveInput::Set({0.0f, 1.0f});
  Seconds(4);
  const float wallFace = 20.0f - 0.25f;
  EXPECT_GT(Local(*player).z, from + 10.0f);  // it rode up the path
  EXPECT_LT(Local(*player).z, wallFace - 0.5f + 1e-3f);
  platform::MoveInput::Set({1.0f, 0.0f});  // along the wall
  Seconds(1);
  platform::MoveInput::Set({0.0f, 0.0f});
  engine.Input().PressKey(platform::MeleeController::kMountKey);
  Frames(1);
  EXPECT_FALSE(melee->Riding());
  // On up the path, towards the gate.
  if (auto* camera = engine.FindActive("HorseControllerHandler.mainCamera")) {
    camera->Get<platform::MeleeCamera>()->SetYaw(0.0f);
  }
  platform::MoveInput::Set({0.0f, 1.0f});
  Seconds(3);
  Vec3 at = Local(*player);
  ASSERT_TRUE(Finite(at));
  EXPECT_LT(at.z, wallFace - 0.5f + 1e-3f);  // held by the wall
  EXPECT_TRUE(OnGround(at)) << at.x << " " << at.y << " " << at.z;
  EXPECT_FALSE(GameManager::Instance().gameover);
}

// Level 3: E and one frame, twenty thousand times, beside the horse.
TEST_F(LiveEdges, TheMountKeyEveryFrameKeepsThePlayerOnTheGround) {
  Start(3);
  ASSERT_NE(horse, nullptr);
  player->SetPosition(horse->Position() + Vec3(1.0f, 0.0f, 0.0f));
  Frames(1);
  for (int i = 0; i < 20000; ++i) {
    engine.Input().PressKey(platform::MeleeController::kMountKey);
    Frames(1);
    Vec3 at = Local(*player);
    ASSERT_TRUE(Finite(at)) << "frame " << i;
    ASSERT_TRUE(OnGround(at)) << "frame " << i << ": " << at.x << " " << at.y << " " << at.z;
  }
  EXPECT_FALSE(GameManager::Instance().gameover);
}

// Level 3: the enemies follow the player down the path onto the start area, the player steps
// aside and waits; nobody steps off the ground.
TEST_F(LiveEdges, EnemiesLuredDownThePathStayOnTheGround) {
  Start(3);
  player->SetPosition(scenes::LevelOrigin(3) + Vec3(0.0f, 0.0f, 31.0f));
  Seconds(2.5);  // they come to it
  auto check = [&](const char* when) {
    for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
      Vec3 at = Local(ai->Object());
      ASSERT_TRUE(Finite(at)) << when;
      ASSERT_TRUE(OnGround(at)) << when << ": " << ai->Object().Name() << " at " << at.x << " "
                                << at.y << " " << at.z;
    }
  };
  // Slowly, so that they keep within their chase range.
  platform::MoveInput::Set({0.0f, -0.55f});
  for (int i = 0; i < 13 * 60; ++i) {
    Frames(1);
    check("down the path");
  }
  platform::MoveInput::Set({1.0f, 0.0f});
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    check("stepping aside");
  }
  platform::MoveInput::Set({0.0f, 0.0f});
  for (int i = 0; i < 10 * 60; ++i) {
    Frames(1);
    check("waiting");
  }
  // They did follow: some stand on the way back, off the arena floor.
  int followed = 0;
  for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
    followed += Local(ai->Object()).z < scenes::kGround[2].min.z;
  }
  EXPECT_GE(followed, 1);
}

TEST_F(LiveEdges, TheHudHealthBarShowsThePlayersHealthAtEveryFrame) {
  Start(3);
  engine::SceneObject* bar = engine.FindActive("GamePlayScript.healthBar");
  ASSERT_NE(bar, nullptr);
  auto* image = bar->Get<engine::Image>();
  auto* character = player->Get<platform::MeleeCharacter>();
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  for (float damage : {25.0f, 10.0f, 40.0f}) {
    character->TakeDamage(damage);
    Frames(1);
    EXPECT_FLOAT_EQ(image->FillAmount(), character->Health() / character->StartHealth());
  }
  character->AddHealth(200);
  Frames(1);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

}  // namespace
}  // namespace game::testing
