// The live frame as the crowd grows: level 10's arena with N enemies chasing the player
// (LiveChase/N; the level's own eight, and copies of them stood on a grid over the arena floor
// for more). As in GameplayLiveFrame, every half second the enemies are put back where they
// stood, so that the frames measured stay frames of a chase (walking, turning, keeping apart,
// gravity against the ground). The frame should grow with N, not with N squared.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/support/live_level10.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void LiveChase(benchmark::State& state) {
  const auto wanted = static_cast<size_t>(state.range(0));
  testing_support::LiveLevel10 level;
  engine::Engine& e = level.Engine();
  engine::SceneObject* player = level.Player();
  if (!player || platform::MeleeEnemyAI::Live().empty()) {
    state.SkipWithError("level 10 did not load with its player and enemies");
    return;
  }
  level.AddEnemyCopies(wanted);
  std::vector<std::pair<engine::SceneObject*, engine::Vec3>> starts;
  for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
    starts.emplace_back(&ai->Object(), ai->Object().Position());
  }
  auto reset = [&] {
    player->SetPosition(testing_support::LiveLevel10::ChaseStand());
    for (auto& [enemy, at] : starts) enemy->SetPosition(at);
  };
  reset();
  level.StartChase(*player);
  int frames = 0;
  for (auto _ : state) {
    e.Step(kFrame);
    if (++frames % 30 == 0) reset();
  }
  state.counters["enemies"] = static_cast<double>(starts.size());
  state.counters["chasing"] = testing_support::LiveLevel10::Chasing();
}
BENCHMARK(LiveChase)->Arg(8)->Arg(32)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
