// Once warm, a frame of the gameplay scene with the largest level loaded and every enemy alive
// allocates nothing. This file replaces the global operator new for the whole test program; it
// counts only while a test asks it to.

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/audio/SoundController.h"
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

}  // namespace
}  // namespace game::testing
