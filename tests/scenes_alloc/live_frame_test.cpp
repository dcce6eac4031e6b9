// Once warm, a frame of the gameplay scene in a live world allocates nothing: level 10 with every
// one of its enemies chasing the player across the arena, and with all eight fighting it (two at a
// time winding up and striking, the others circling while they wait their turn, the blows landing
// with their hit-stops, flinches, pushes and the camera's effects, every pose kept). This folder is
// a program of its own because it counts every allocation by replacing the global operator new.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/live_level10.h"

using testing_support::g_allocations;
using testing_support::g_counting;
using testing_support::LiveLevel10;

namespace {

TEST(LiveFrame, Level10WithEveryEnemyChasingAllocatesNothing) {
  LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  ASSERT_NE(player, nullptr);
  level.StartChase(*player);
  ASSERT_EQ(LiveLevel10::Chasing(), 8);

  g_allocations = 0;
  g_counting = true;
  level.Step(20);
  g_counting = false;
  EXPECT_EQ(LiveLevel10::Chasing(), 8);  // still chasing: no blow was struck in the measured frames
  EXPECT_EQ(g_allocations.load(), 0);
}

// The same with a crowd of 128 (copies of the level's enemies): keeping apart through the crowd's
// grid and the contacts among them allocate nothing either once warm.
TEST(LiveFrame, Level10WithACrowdOf128ChasingAllocatesNothing) {
  LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  ASSERT_NE(player, nullptr);
  level.AddEnemyCopies(128);
  ASSERT_EQ(platform::MeleeEnemyAI::Live().size(), 128u);
  level.StartChase(*player);
  level.Step(30);
  g_allocations = 0;
  g_counting = true;
  level.Step(20);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

// A swing on the spot moves the sword and draws its trail; once the first swings have grown the
// trail's buffers, another swing allocates nothing.
TEST(LiveFrame, AWarmSwingAllocatesNothing) {
  // Level 10 has no lessons, which would react to the swings; its enemies are out of reach.
  LiveLevel10 level;
  auto swing = [&level] {
    level.Engine().Input().PressKey("K");
    level.Step(90);  // the 0.8 s swing, the way back, the fade
  };
  swing();
  swing();
  g_allocations = 0;
  g_counting = true;
  swing();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
}

TEST(LiveFight, EightEnemiesFightingThePlayerAllocateNothing) {
  LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  ASSERT_NE(player, nullptr);
  auto* self = player->Get<platform::MeleeCharacter>();
  ASSERT_NE(self, nullptr);
  level.StartChase(*player);
  platform::MoveInput::Set(engine::Vec2(0.0f));
  // Health enough for every blow of the run: the player stands and takes them.
  self->AddHealth(100000.0f);
  // A session nobody checks keeps no trace line (as the window's free play does): a kept line
  // is a string.
  level.Engine().Log().SetKeeping(engine::TraceLog::Keeping::None);
  // What is measured is the live world's own work. The sounds the game binds to its moments
  // are left out: each play writes a trace line (a string made per play) and the enemies'
  // sword sound starts a routine.
  self->onHitTaken.clear();
  for (platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) ai->onAttackSound.clear();
  level.Step(8 * 60);  // they all come, and the first blows land

  auto strikes = [] {
    int n = 0;
    for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) n += ai->Strikes();
    return n;
  };
  const int before = strikes();
  const float health = self->Health();
  bool waited = false;
  g_allocations = 0;
  g_counting = true;
  for (int f = 0; f < 4 * 60; ++f) {
    level.Step(1);
    for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
      waited = waited || ai->Waiting();
    }
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(strikes(), before);       // they did fight
  EXPECT_LT(self->Health(), health);  // and their blows landed
  EXPECT_TRUE(waited);                // while some waited their turn
  EXPECT_EQ(platform::MeleeEnemyAI::Live().size(), 8u);
}

}  // namespace
