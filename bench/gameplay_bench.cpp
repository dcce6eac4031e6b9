// One frame of the gameplay scene with level 10 loaded and every one of its enemies alive.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/core/GameManager.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/MeleeCharacter.h"
#include "scenes/scenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 10;
constexpr int kGameplayIndex = 2;  // "2_Gameplay" in the build list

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

void BM_GameplayFrameLevel10(benchmark::State& state) {
  game::GameManager::ResetForTests();
  engine::Engine e;
  e.SetBuildList(scenes::MakeBuildList());
  // Level 10 unlocked and chosen, as the level selection leaves it.
  game::_PlayerPrefs::SetLevelNumber(kLevel);
  game::_PlayerPrefs::SetCurrentLevelNumber(kLevel);
  e.Start(kGameplayIndex);
  // Past the starts and the first second of play, so that only the steady frame is measured.
  for (int i = 0; i < 120; ++i) e.Step(kFrame);
  if (!e.ActiveScene() || e.ActiveScene()->Name() != "2_Gameplay") {
    state.SkipWithError("the gameplay scene did not load");
    return;
  }
  if (!e.FindActive("Game_Controller.lPlay[9]")) {
    state.SkipWithError("level 10's content is not active");
    return;
  }
  int enemies = LiveEnemies(e);
  if (enemies == 0) {
    state.SkipWithError("level 10 has no live enemy");
    return;
  }
  for (auto _ : state) e.Step(kFrame);
  state.counters["enemies"] = enemies;
  if (LiveEnemies(e) != enemies) state.SkipWithError("an enemy died during the run");
}
BENCHMARK(BM_GameplayFrameLevel10);

}  // namespace
