// Once warm, a frame of the gameplay scene in a live world allocates nothing: level 10 with every
// one of its enemies chasing the player across the arena. This folder is a program of its own
// because it counts every allocation by replacing the global operator new.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/core/GameManager.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MoveInput.h"
#include "scenes/gameplay_builder.h"
#include "scenes/scenes.h"
#include "tests/support/counting_allocator.h"

using testing_support::g_allocations;
using testing_support::g_counting;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 10;
constexpr int kGameplayIndex = 2;

int Chasing() {
  int n = 0;
  for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
    n += ai->CurrentState() == platform::MeleeEnemyAI::State::Chase;
  }
  return n;
}

TEST(LiveFrame, Level10WithEveryEnemyChasingAllocatesNothing) {
  game::GameManager::ResetForTests();
  platform::LiveWorld::Reset();
  platform::LiveWorld::SetEnabled(true);
  {
    engine::Engine e;
    e.SetBuildList(scenes::MakeBuildList());
    game::_PlayerPrefs::SetLevelNumber(kLevel);
    game::_PlayerPrefs::SetCurrentLevelNumber(kLevel);
    e.Start(kGameplayIndex);
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    engine::SceneObject* player = e.FindActive("Game_Controller.player");
    ASSERT_NE(player, nullptr);
    // Into the arena, walking back towards its mouth: every enemy gives chase.
    player->SetPosition(scenes::LevelOrigin(kLevel) + engine::Vec3(0.0f, 0.0f, 38.0f));
    platform::MoveInput::Set(engine::Vec2(0.0f, -0.3f));
    for (int i = 0; i < 10; ++i) e.Step(kFrame);
    ASSERT_EQ(Chasing(), 8);

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 20; ++i) e.Step(kFrame);
    g_counting = false;
    EXPECT_EQ(Chasing(), 8);  // still chasing: no blow was struck in the measured frames
    EXPECT_EQ(g_allocations.load(), 0);
  }
  platform::LiveWorld::Reset();
}

// A swing on the spot moves the sword and draws its trail; once the first swings have grown the
// trail's buffers, another swing allocates nothing.
TEST(LiveFrame, AWarmSwingAllocatesNothing) {
  game::GameManager::ResetForTests();
  platform::LiveWorld::Reset();
  platform::LiveWorld::SetEnabled(true);
  {
    engine::Engine e;
    e.SetBuildList(scenes::MakeBuildList());
    // Level 10 has no lessons, which would react to the swings; its enemies are out of reach.
    game::_PlayerPrefs::SetLevelNumber(kLevel);
    game::_PlayerPrefs::SetCurrentLevelNumber(kLevel);
    e.Start(kGameplayIndex);
    for (int i = 0; i < 3; ++i) e.Step(kFrame);
    auto swing = [&e] {
      e.Input().PressKey("K");
      for (int i = 0; i < 90; ++i) e.Step(kFrame);  // the 0.8 s swing, the way back, the fade
    };
    swing();
    swing();
    g_allocations = 0;
    g_counting = true;
    swing();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
  }
  platform::LiveWorld::Reset();
}

}  // namespace
