// The live frame as the crowd grows: level 10's arena with N enemies chasing the player
// (LiveChase/N; the level's own eight, and copies of them stood on a grid over the arena floor
// for more). As in GameplayLiveFrame, every half second the enemies are put back where they
// stood, so that the frames measured stay frames of a chase (walking, turning, keeping apart,
// gravity against the ground). The frame should grow with N, not with N squared.

#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/scene_object.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/support/live_level10.h"

namespace {

void LiveChase(benchmark::State& state) {
  const auto wanted = static_cast<size_t>(state.range(0));
  testing_support::LiveLevel10 level;
  engine::SceneObject* player = level.Player();
  if (!player || platform::MeleeEnemyAI::Live().empty()) {
    state.SkipWithError("level 10 did not load with its player and enemies");
    return;
  }
  level.AddEnemyCopies(wanted);
  level.BeginSteadyChase(*player);
  for (auto _ : state) level.StepSteadyChase();
  state.counters["enemies"] = static_cast<double>(level.ChaseEnemies());
  state.counters["chasing"] = testing_support::LiveLevel10::Chasing();
}
BENCHMARK(LiveChase)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
