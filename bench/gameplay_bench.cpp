// One frame of the gameplay scene with level 10 loaded and every one of its enemies alive.
// In the scripted world (nothing moves by itself): GameplayFrame, beside a loop making the calls
// that frame makes to the live behaviours and nothing else (GameplayBareLoop): every started,
// enabled behaviour's frame update and then its inverse-kinematics pass, in tree order, through
// engine::Behaviour* on the very same objects, and one empty call per running routine. In the
// live world with every enemy chasing the player across the arena: BM_GameplayLiveFrame. Each
// iteration is one frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_behaviours.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/core/SceneNames.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeEnemyAI.h"
#include "scenes/scenes.h"
#include "tests/support/live_level10.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 10;

// The live enemies of level 10, by their scene-data names.
int LiveEnemies(const engine::Engine& e) {
  int live = 0;
  for (int k = 1; k < 100; ++k) {
    engine::SceneObject* o = e.FindActive("Level10.Enemy" + std::to_string(k));
    if (!o) break;
    auto* c = o->Get<platform::MeleeCharacter>();
    if (c && !c->IsDead()) ++live;
  }
  return live;
}

struct Level10 {
  engine::Engine e;
  int enemies = 0;
  const char* error = nullptr;

  Level10() {
    e.SetBuildList(scenes::MakeBuildList());
    // Level 10 unlocked and chosen, as the level selection leaves it.
    game::_PlayerPrefs::SetLevelNumber(kLevel);
    game::_PlayerPrefs::SetCurrentLevelNumber(kLevel);
    e.Start(game::kGameplayIndex);
    // Past the starts and the first second of play, so that only the steady frame is measured.
    for (int i = 0; i < 120; ++i) e.Step(kFrame);
    if (!e.ActiveScene() || e.ActiveScene()->Name() != "2_Gameplay") {
      error = "the gameplay scene did not load";
    } else if (!e.FindActive("Game_Controller.lPlay[9]")) {
      error = "level 10's content is not active";
    } else if ((enemies = LiveEnemies(e)) == 0) {
      error = "level 10 has no live enemy";
    }
  }

  // Every started, enabled behaviour of an active object, survivors first, tree order.
  std::vector<engine::Behaviour*> LiveBehaviours() const {
    std::vector<engine::Behaviour*> out;
    e.ForEachObject([&](engine::SceneObject& o) {
      if (!o.IsActive()) return;
      for (auto& c : o.Components()) {
        engine::Behaviour* b = c->AsBehaviour();
        if (b && b->Started() && b->IsActiveAndEnabled()) out.push_back(b);
      }
    });
    return out;
  }
};

void GameplayFrame(benchmark::State& state) {
  Level10 level;
  if (level.error) {
    state.SkipWithError(level.error);
    return;
  }
  for (auto _ : state) level.e.Step(kFrame);
  state.counters["enemies"] = level.enemies;
  state.counters["behaviours"] = static_cast<double>(level.LiveBehaviours().size());
  state.counters["routines"] = static_cast<double>(level.e.RunningRoutines());
  if (LiveEnemies(level.e) != level.enemies) state.SkipWithError("an enemy died during the run");
}
BENCHMARK(GameplayFrame);

void GameplayBareLoop(benchmark::State& state) {
  Level10 level;
  if (level.error) {
    state.SkipWithError(level.error);
    return;
  }
  std::vector<engine::Behaviour*> live = level.LiveBehaviours();
  std::vector<std::shared_ptr<bench::Idle>> idle;
  std::vector<engine::Behaviour*> resumes;
  for (size_t i = 0; i < level.e.RunningRoutines(); ++i) {
    idle.push_back(std::make_shared<bench::Idle>());
    resumes.push_back(idle.back().get());
  }
  for (auto _ : state) {
    bench::CallFrames(live);
    bench::CallIKPasses(resumes);
    bench::CallIKPasses(live);
    benchmark::ClobberMemory();
  }
  state.counters["enemies"] = level.enemies;
  state.counters["behaviours"] = static_cast<double>(live.size());
  state.counters["calls"] = static_cast<double>(2 * live.size() + resumes.size());
}
BENCHMARK(GameplayBareLoop);

// The live frame: the player stands in level 10's arena, backing slowly towards its mouth, and
// all eight enemies come after it. Every half second of play the enemies are put back where they
// stood, so that the measured frames stay frames of a chase (walking, turning, keeping apart,
// gravity against the ground) rather than of a fight.
void BM_GameplayLiveFrame(benchmark::State& state) {
  testing_support::LiveLevel10 level;
  engine::Engine& e = level.Engine();
  engine::SceneObject* player = level.Player();
  if (!player || LiveEnemies(e) == 0) {
    state.SkipWithError("level 10 did not load with its player and enemies");
    return;
  }
  level.BeginSteadyChase(*player);
  for (auto _ : state) level.StepSteadyChase();
  const int chasing = testing_support::LiveLevel10::Chasing();
  state.counters["chasing"] = chasing;
  if (chasing != static_cast<int>(level.ChaseEnemies())) {
    state.SkipWithError("an enemy stopped chasing");
  }
}
BENCHMARK(BM_GameplayLiveFrame);

}  // namespace
