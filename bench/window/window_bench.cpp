// Frames of the window, each drawn and presented, under a virtual display (run it under
// xvfb-run; without one it reports an error and measures nothing):
//   WindowFloorGL              the GL context's floor: a clear, one full-screen quad, the present
//   WindowFrameGL/Level10Live  level 10 in the live world, its story closed, every enemy chasing
//                              the player and a swing in progress: the engine's step, the GL
//                              frame, the present
//   WindowFrame2D/Level10      the same level with the 2D painter (the fallback): step, draw,
//                              present with SDL's software renderer
//   WindowDrawOnly2D/Level10   the 2D painter's drawing and present alone
// The GL benchmarks' CPU column is the whole process's (the rasterizer's threads included): the
// work a frame costs, where the time column is how long it takes on the machine as loaded.
// Counters say how much was drawn (draw calls a frame for GL), so the optimizer cannot have
// dropped the work. With $SWORDPLAY_BENCH_SHOTS naming a folder, the GL frame's last picture is
// written there (bench_level10.png), to see what was measured.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/runner_hooks.h"
#include "app/window/game_window.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/Game_Controller.h"
#include "platform/MoveInput.h"
#include "scenes/scenes.h"
#include "tests/support/live_level10.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSideSteps = 40;   // frames before the player turns to step the other way
constexpr int kSwingEvery = 30;  // frames between two weak attacks: a swing is always under way

// The display stays connected from the first benchmark to the program's end: a virtual display
// resets itself when its last client leaves, and a window opened by the next benchmark while it
// resets would find no display.
void KeepDisplay() {
  static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)kept;
}

std::unique_ptr<app::window::GameWindow> OpenWindow(benchmark::State& state, bool gl,
                                                    std::ostringstream& errors) {
  if (gl) {
    ::unsetenv("SWORDPLAY_NO_GL");
  } else {
    ::setenv("SWORDPLAY_NO_GL", "1", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  app::PlayOptions options;
  options.mute = true;
  if (const char* shots = std::getenv("SWORDPLAY_BENCH_SHOTS")) options.screenshots = shots;
  if (app::window::GameWindow::DisplayNamed()) KeepDisplay();
  auto window = app::window::GameWindow::Open(options, errors);
  ::unsetenv("SWORDPLAY_NO_GL");
  if (!window) {
    state.SkipWithError(("no window: " + errors.str()).c_str());
    return nullptr;
  }
  if (gl != window->UsesGl()) {
    state.SkipWithError(gl ? ("no GL: " + errors.str()).c_str() : "GL in use");
    return nullptr;
  }
  if (!gl && !window->SoftwareRenderer()) {
    state.SkipWithError("the software renderer is not in use");
    return nullptr;
  }
  return window;
}

void BM_WindowFloorGL(benchmark::State& state) {
  std::ostringstream errors;
  auto window = OpenWindow(state, true, errors);
  if (!window) return;
  for (auto _ : state) {
    window->DrawFloor();
    window->Present();
  }
  state.counters["draw_calls"] = window->DrawCalls();
}
BENCHMARK(BM_WindowFloorGL)
    ->Name("WindowFloorGL")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Taps the story panel's OK as a player would; false when there is no such button to tap.
bool CloseStory(engine::Engine& e) {
  engine::SceneObject* ok = e.FindActive("GamePlayScript.BtnStoryOk");
  engine::Button* button = ok ? ok->Get<engine::Button>() : nullptr;
  if (!button) return false;
  button->Click();
  e.Step(kFrame);
  return !e.FindActive("GamePlayScript.BtnStoryOk");
}

void BM_WindowFrameGL(benchmark::State& state) {
  std::ostringstream errors;
  auto window = OpenWindow(state, true, errors);
  if (!window) return;
  testing_support::LiveLevel10 level;
  engine::Engine& e = level.Engine();
  engine::SceneObject* player = level.Player();
  if (!player) {
    state.SkipWithError("level 10 did not load with its player");
    return;
  }
  // The level's story opens over the fight; a player reads it and taps OK.
  if (!CloseStory(e)) {
    state.SkipWithError("level 10's story panel has no OK button to tap");
    return;
  }
  // The steady chase puts everyone back in place every half second, so that the fight goes on
  // for any length of run.
  level.BeginSteadyChase(*player);
  int frames = 0, most = 0, triangles = 0;
  std::chrono::steady_clock::duration drawing{};
  for (auto _ : state) {
    if (frames++ % kSwingEvery == 0) e.Input().PressKey("J");
    level.StepSteadyChase();
    const auto t0 = std::chrono::steady_clock::now();
    window->Draw(e);
    drawing += std::chrono::steady_clock::now() - t0;
    window->Present();
    most = std::max(most, window->DrawCalls());
    triangles = std::max(triangles, window->Gl()->WorldTriangles());
  }
  if (std::getenv("SWORDPLAY_BENCH_SHOTS")) {
    const std::string why = window->Screenshot(e, "bench_level10");
    if (!why.empty()) state.SkipWithError(why.c_str());
  }
  // Milliseconds a frame the calling thread spends issuing the frame's drawing (the rasterizer's
  // threads finish it during the present).
  state.counters["issue_ms"] =
      frames > 0 ? std::chrono::duration<double, std::milli>(drawing).count() / frames : 0.0;
  state.counters["chasing"] = testing_support::LiveLevel10::Chasing();
  state.counters["draw_calls_most"] = most;
  state.counters["world_triangles_most"] = triangles;
  state.counters["atlas_resets"] = window->Gl()->Ui().Atlas().Resets();
}
BENCHMARK(BM_WindowFrameGL)
    ->Name("WindowFrameGL/Level10Live")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The 2D painter's level: its enemies alive, the sword's trail emitting while the player steps
// from side to side.
struct Level10 {
  app::RunnerHooks hooks;
  std::unique_ptr<app::window::GameWindow> window;
  std::unique_ptr<engine::Engine> engine;
  std::ostringstream errors;
  int frame = 0;

  bool Open(benchmark::State& state) {
    window = OpenWindow(state, false, errors);
    if (!window) return false;
    app::InstallGameHooks(hooks);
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
  }
  // The player steps right, then left, so that the trail keeps a ribbon behind the sword.
  void Steer() {
    if (frame++ % kSideSteps == 0) hooks.move((frame / kSideSteps) % 2 ? -1.0f : 1.0f, 0.0f);
  }
};

void BM_WindowFrame2D(benchmark::State& state) {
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
  state.counters["faces"] = static_cast<double>(level.window->World()->FacesDrawn());
  state.counters["trail_triangles"] = static_cast<double>(level.window->World()->TrianglesDrawn());
}
BENCHMARK(BM_WindowFrame2D)->Name("WindowFrame2D/Level10")->Unit(benchmark::kMillisecond);

void BM_WindowDrawOnly2D(benchmark::State& state) {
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
  state.counters["faces"] = static_cast<double>(level.window->World()->FacesDrawn());
}
BENCHMARK(BM_WindowDrawOnly2D)->Name("WindowDrawOnly2D/Level10")->Unit(benchmark::kMillisecond);

}  // namespace
