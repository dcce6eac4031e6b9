// A warm frame of the world's draw list allocates nothing: level 10 in the live world, every
// enemy chasing the player, the player swinging and one enemy falling. Only the list's own
// gathering is counted, not the world's step. A program of its own: it counts every allocation by
// replacing the global operator new.

#include <gtest/gtest.h>

#include "app/render/draw_list.h"
#include "engine/input.h"
#include "platform/MeleeCharacter.h"
#include "scenes/level_names.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/live_level10.h"

using testing_support::g_allocations;
using testing_support::g_counting;

namespace {

TEST(DrawListAlloc, AWarmFrameOfTheFightAllocatesNothing) {
  testing_support::LiveLevel10 level;
  level.StartChase(*level.Player());
  app::render::DrawList list;
  auto frames = [&](int n, long& counted) {
    for (int i = 0; i < n; ++i) {
      level.Step(1);
      g_allocations = 0;
      g_counting = true;
      list.Build(level.Engine(), 1.0f / 60.0f);
      g_counting = false;
      counted += g_allocations;
    }
  };
  long warmUp = 0;
  frames(30, warmUp);
  level.Engine().Input().PressKey("J");
  engine::SceneObject* enemy = level.Engine().FindActive(scenes::EnemyName(10, 2));
  ASSERT_NE(enemy, nullptr);
  enemy->Get<platform::MeleeCharacter>()->TakeDamage(1000.0f);
  frames(30, warmUp);  // every action seen once
  long counted = 0;
  level.Engine().Input().PressKey("K");
  frames(60, counted);
  EXPECT_EQ(counted, 0);
  EXPECT_GT(list.Items().size(), 10u);
}

}  // namespace
