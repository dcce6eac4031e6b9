/*
 * Plays a script through RunScenario with the recorder as its front end, then turns the recorder's
 * errors and the run's result into one exit status.
 */
#include "app/audio/recorded_run.h"

#include "app/audio/audio_recorder.h"
#include "app/runner.h"
#include "app/runner_hooks.h"
#include "scenes/scenes.h"

namespace app::audio {

int RunRecorded(const PlayOptions& options, RunFrontEnd* shown, std::ostream& errors) {
  AudioRecorder recorder(options.seed, shown);
  // Opened before the run, so a bad path ends here without playing the script.
  if (std::string why = recorder.Open(options.recordAudio); !why.empty()) {
    errors << "swordplay play: --record-audio: " << why << "\n";
    return kRunBadScript;
  }
  RunnerHooks hooks;
  InstallGameHooks(hooks);
  RunOptions run;
  run.script = options.script;
  run.dataDir = options.dataDir;
  run.traceFile = options.traceFile;
  run.seed = options.seed;
  run.buildList = scenes::MakeBuildList;
  run.frontEnd = &recorder;
  int status = RunScenario(run, hooks, errors);
  if (std::string why = recorder.Finish(); !why.empty()) {
    errors << "swordplay play: --record-audio: " << why << "\n";
    // A run that already failed keeps its own status; a failed write only replaces a pass.
    if (status == kRunPassed) status = kRunBadScript;
  }
  return status;
}

}  // namespace app::audio
