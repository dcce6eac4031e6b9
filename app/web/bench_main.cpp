// The game step's measurement for the web builds (scripts/web/bench.sh runs it in node and in
// headless chromium): level 10's arena in the live world with its eight enemies chasing the
// player, stepped as the native benchmark LiveChase/8 steps it (LiveLevel10's steady chase: every
// half second everyone is put back where they stood, so every frame measured is one of a chase).
// After a warm-up (the code compiled to its fastest form), several rounds of frames are timed
// inside the program; the fastest round is printed, as a time a frame.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "engine/scene_object.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/support/live_level10.h"

namespace {

constexpr int kWarmUpFrames = 3000;
constexpr int kRoundFrames = 6000;
constexpr int kRounds = 7;

}  // namespace

int main() {
  testing_support::LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  if (!player || platform::MeleeEnemyAI::Live().empty()) {
    std::fprintf(stderr, "bench: level 10 did not load with its player and enemies\n");
    return 1;
  }
  level.BeginSteadyChase(*player);
  for (int i = 0; i < kWarmUpFrames; ++i) level.StepSteadyChase();
  double best = 1e300;
  for (int r = 0; r < kRounds; ++r) {
    const double start = emscripten_get_now();
    for (int i = 0; i < kRoundFrames; ++i) level.StepSteadyChase();
    best = std::min(best, (emscripten_get_now() - start) / kRoundFrames);
  }
  std::printf("live chase, %zu enemies (%d chasing): %.2f us a frame (best of %d rounds of %d)\n",
              level.ChaseEnemies(), testing_support::LiveLevel10::Chasing(), best * 1000.0, kRounds,
              kRoundFrames);
  return 0;
}
