// What the window pays for layout each frame, on the gameplay scene with its whole HUD: resolving
// every UI object's rectangle, and routing one touch (a press on the screen's middle, which
// reaches the look pad under every other control).

#include <benchmark/benchmark.h>

#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/preference_store.h"
#include "engine/touch_routing.h"
#include "scenes/scenes.h"

namespace {

void OpenGameplay(engine::Engine& engine) {
  app::RunnerHooks hooks;
  app::InstallGameHooks(hooks);
  engine.Prefs().SetInt("Level", 3);
  engine.Prefs().SetInt("levelConditions", 3);
  engine.SetBuildList(scenes::MakeBuildList());
  engine.Start(engine.GetBuildList().IndexOf("2_Gameplay"));
  for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60.0);
}

void LayoutResolveGameplay(benchmark::State& state) {
  engine::Engine engine;
  OpenGameplay(engine);
  engine::LayoutResolver resolver;
  size_t objects = 0;
  for (auto _ : state) {
    const auto& rects = resolver.Resolve(engine);
    objects = rects.size();
    benchmark::DoNotOptimize(rects.data());
    benchmark::ClobberMemory();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(LayoutResolveGameplay);

void TouchHitTestGameplay(benchmark::State& state) {
  engine::Engine engine;
  OpenGameplay(engine);
  engine::TouchRouter& router = engine.Touch();
  for (auto _ : state) {
    engine::TouchHit hit = router.HitTest(engine, {900.0f, 300.0f});
    benchmark::DoNotOptimize(hit.object);
  }
}
BENCHMARK(TouchHitTestGameplay);

}  // namespace
