// Once warm, a frame of the gameplay scene with the largest level loaded and every enemy alive
// allocates nothing. This file replaces the global operator new for the whole test program; it
// counts only while a test asks it to.

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "game/audio/SoundController.h"
#include "game/core/GameplayNames.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/counting_allocator.h"

using testing_support::g_allocations;
using testing_support::g_counting;

namespace game::testing {
namespace {

class GameplayWarmFrameTest : public GameplaySceneTest {
 protected:
  long AllocationsOver(int frames) {
    g_allocations = 0;
    g_counting = true;
    Frames(frames);
    g_counting = false;
    return g_allocations.load();
  }
};

TEST_F(GameplayWarmFrameTest, ASteadyFrameOfLevelTenAllocatesNothing) {
  Play(10);
  Seconds(2);
  EXPECT_EQ(AllocationsOver(60), 0);
}

TEST_F(GameplayWarmFrameTest, AFrameInsideTheArenaAllocatesNothing) {
  Play(4);
  Seconds(1);
  Get<SoundController>("SoundController").EnterArena();
  Seconds(3);  // past the fade and the start of the fight loop
  EXPECT_EQ(AllocationsOver(60), 0);
}

// The levels with props of their own: the forest and the spinning post (1), the windmill (3), the
// circling hawk (5); every level has the health bars, the limb targets and the camera switch.
class GameplayPropsWarmFrameTest : public GameplayWarmFrameTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(GameplayPropsWarmFrameTest, ASteadyFrameAllocatesNothing) {
  Play(GetParam());
  Seconds(2);
  EXPECT_EQ(AllocationsOver(60), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameplayPropsWarmFrameTest, ::testing::Values(1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

TEST_F(GameplayWarmFrameTest, AFrameThroughTheOverviewCameraAllocatesNothing) {
  Play(3);
  engine.Input().PressKey("2");
  Seconds(1);
  EXPECT_EQ(AllocationsOver(60), 0);
}

// The level-6 key glows on and off every half second; the frames between two switches allocate
// nothing (a switch itself writes a trace line).
TEST_F(GameplayWarmFrameTest, FramesBetweenTheKeysGlowSwitchesAllocateNothing) {
  Play(6);
  Seconds(1);
  State().Enemy = 2;
  Frames(1);  // the key is copied in and starts glowing
  ASSERT_EQ(engine.Count(game::kKeyObjectName), 1);
  Seconds(1);  // a whole blink, and the arrow's tween under way
  Frames(2);
  EXPECT_EQ(AllocationsOver(25), 0);
}

}  // namespace
}  // namespace game::testing
