#include "app/window/play_window.h"

#include <iostream>

#include "app/audio/recorded_run.h"
#include "app/play_command.h"
#include "app/runner.h"
#include "app/window/game_window.h"
#include "engine/engine.h"
#include "engine/trace.h"
#include "game/core/GameSettings.h"
#include "scenes/scenes.h"

namespace app::window {

namespace {

int PlayInWindow(const PlayOptions& options, std::ostream& errors) {
  const bool recording = !options.recordAudio.empty() && !options.script.empty();
  // Recording a script needs no display: without one the frames run and nothing is shown.
  if (recording && !GameWindow::DisplayNamed()) return audio::RunRecorded(options, nullptr, errors);
  std::unique_ptr<GameWindow> window = GameWindow::Open(options, errors);
  if (!window) return kNoDisplay;
  if (recording) return audio::RunRecorded(options, window.get(), errors);
  RunnerHooks hooks;
  InstallGameHooks(hooks);

  if (!options.script.empty()) {
    // The scenario runner plays the script and the window shows it: the same run as headless.
    RunOptions run;
    run.script = options.script;
    run.dataDir = options.dataDir;
    run.traceFile = options.traceFile;
    run.seed = options.seed;
    run.buildList = scenes::MakeBuildList;
    run.frontEnd = window.get();
    return RunScenario(run, hooks, errors);
  }

  // A person plays: the player's data folder, a live world, the first scene.
  engine::Engine engine(engine::EngineConfig{options.dataDir, /*headless=*/false, options.seed});
  // Nothing checks free play's trace, and a session lasts hours: no line is kept.
  engine.Log().SetKeeping(engine::TraceLog::Keeping::None);
  game::GameSettings::Load(engine.DataDir(), errors);
  if (hooks.world) hooks.world(true);
  engine.SetBuildList(scenes::MakeBuildList());
  engine.Start(0);
  return window->Play(engine, hooks);
}

}  // namespace

void InstallPlayWindow() { SetPlayFunction(PlayInWindow); }

}  // namespace app::window
