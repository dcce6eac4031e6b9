// Once warm, a frame of the gameplay scene in a live world allocates nothing: level 10 with every
// one of its enemies chasing the player across the arena. This folder is a program of its own
// because it counts every allocation by replacing the global operator new.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene_object.h"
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

}  // namespace
