#include "app/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace app::window {
namespace {

constexpr double kStep = FramePacer::kStep;

TEST(FramePacerTest, SixtyStepsForEverySecondOfWallTime) {
  FramePacer pacer(100.0);
  int steps = 0;
  // A loop that looks at the clock every 5 ms for one second.
  for (int ms = 0; ms < 1000; ms += 5) steps += pacer.StepsDue(100.0 + ms / 1000.0);
  EXPECT_EQ(steps, 60);
}

TEST(FramePacerTest, NothingDueUntilTheNextStepsTime) {
  FramePacer pacer(0.0);
  EXPECT_EQ(pacer.StepsDue(0.0), 1);
  EXPECT_EQ(pacer.StepsDue(kStep * 0.5), 0);
  EXPECT_NEAR(pacer.SecondsUntilNext(kStep * 0.5), kStep * 0.5, 1e-9);
  EXPECT_EQ(pacer.StepsDue(kStep), 1);
}

TEST(FramePacerTest, CatchesUpAFewStepsThenStartsAnew) {
  FramePacer pacer(0.0);
  pacer.StepsDue(0.0);
  // Three steps late: all three run now.
  EXPECT_EQ(pacer.StepsDue(3 * kStep), 3);
  // Two seconds without a look (the window was dragged): a few steps, not 120.
  EXPECT_EQ(pacer.StepsDue(2.0 + 3 * kStep), FramePacer::kMaxCatchUp);
  EXPECT_LE(pacer.StepsDue(2.0 + 3 * kStep), 1);
  EXPECT_LE(pacer.SecondsUntilNext(2.0 + 3 * kStep), kStep);
}

TEST(FramePacerTest, OneStepAtATimeKnowsWhenItIsBehind) {
  FramePacer pacer(0.0);
  pacer.Took();
  EXPECT_FALSE(pacer.Behind(0.5 * kStep));
  EXPECT_NEAR(pacer.SecondsUntilNext(0.5 * kStep), 0.5 * kStep, 1e-9);
  EXPECT_TRUE(pacer.Behind(2.5 * kStep));
  pacer.Restart(10.0);
  EXPECT_FALSE(pacer.Behind(10.0));
  EXPECT_EQ(pacer.StepsDue(10.0), 1);
}

}  // namespace
}  // namespace app::window
