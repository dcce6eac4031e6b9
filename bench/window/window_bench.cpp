// One frame of the window with the software renderer: level 10 in view through the following
// camera, its enemies alive, the sword's trail emitting while the player steps from side to side;
// the engine's step, the drawing and the present. The counters say what share of the frame the
// game's step takes and how much was drawn (so the optimizer cannot have dropped the work).
// Needs a display (run it under xvfb-run); without one it reports an error and measures nothing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <sstream>

#include "app/runner_hooks.h"
#include "app/window/game_window.h"
#include "engine/engine.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/Game_Controller.h"
#include "scenes/scenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSideSteps = 40;  // frames before the player turns to step the other way

struct Level10 {
  app::RunnerHooks hooks;
  std::unique_ptr<app::window::GameWindow> window;
  std::unique_ptr<engine::Engine> engine;
  std::ostringstream errors;
  int frame = 0;

  bool Open(benchmark::State& state) {
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    app::PlayOptions options;
    options.mute = true;
    window = app::window::GameWindow::Open(options, errors);
    if (!window) {
      state.SkipWithError(("no window: " + errors.str()).c_str());
      return false;
    }
    if (!window->SoftwareRenderer()) {
      state.SkipWithError("the software renderer is not in use");
      return false;
    }
    app::InstallGameHooks(hooks);
    hooks.resetGameState();
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{{}, false, 0});
    hooks.world(true);
    engine->SetBuildList(scenes::MakeBuildList());
    game::_PlayerPrefs::SetLevelNumber(10);
    game::_PlayerPrefs::SetCurrentLevelNumber(10);
    engine->Start(2);
    for (int i = 0; i < 120; ++i) engine->Step(kFrame);
    if (!engine->FindActive("Game_Controller.lPlay[9]")) {
      state.SkipWithError("level 10's content is not active");
      return false;
    }
    if (auto* b = engine->FindBehaviour("Game_Controller")) b->CallOperation("PlayTrail");
    return true;
  }
  ~Level10() {
    window.reset();
    engine.reset();
    if (hooks.resetGameState) hooks.resetGameState();
  }
  // The player steps right, then left, so that the trail keeps a ribbon behind the sword.
  void Steer() {
    if (frame++ % kSideSteps == 0) hooks.move((frame / kSideSteps) % 2 ? -1.0f : 1.0f, 0.0f);
  }
};

void BM_WindowFrameLevel10(benchmark::State& state) {
  Level10 level;
  if (!level.Open(state)) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration stepping{}, total{};
  for (auto _ : state) {
    level.Steer();
    auto t0 = Clock::now();
    level.engine->Step(kFrame);
    auto t1 = Clock::now();
    level.window->Draw(*level.engine);
    level.window->Present();
    auto t2 = Clock::now();
    stepping += t1 - t0;
    total += t2 - t0;
  }
  state.counters["step_share"] =
      total.count() > 0 ? static_cast<double>(stepping.count()) / static_cast<double>(total.count())
                        : 0.0;
  state.counters["faces"] = static_cast<double>(level.window->World().FacesDrawn());
  state.counters["trail_triangles"] = static_cast<double>(level.window->World().TrianglesDrawn());
}
BENCHMARK(BM_WindowFrameLevel10)->Unit(benchmark::kMillisecond);

void BM_WindowDrawOnlyLevel10(benchmark::State& state) {
  Level10 level;
  if (!level.Open(state)) return;
  for (int i = 0; i < 30; ++i) {
    level.Steer();
    level.engine->Step(kFrame);
  }
  for (auto _ : state) {
    level.window->Draw(*level.engine);
    level.window->Present();
  }
  state.counters["faces"] = static_cast<double>(level.window->World().FacesDrawn());
}
BENCHMARK(BM_WindowDrawOnlyLevel10)->Unit(benchmark::kMillisecond);

}  // namespace
