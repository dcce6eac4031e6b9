// Once warm, a frame of the gameplay scene with the largest level loaded and every enemy alive
// allocates nothing. This file replaces the global operator new for the whole test program; it
// counts only while a test asks it to.

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/audio/SoundController.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Every replaced form pairs malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
