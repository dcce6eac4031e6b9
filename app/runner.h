#pragma once
// The scenario runner: plays a script headless against a build list and checks what a player
// would see. Exit status: 0 when every command ran and every check held; 1 at the first failed
// check ("SCRIPT:LINE: expected …, saw …"); 2 for a script that cannot be read or parsed, or a
// command that cannot act ("SCRIPT:LINE: why").
//
// A test runs a script like this:
//   app::RunOptions options;
//   options.script = "path/to/file.scenario";
//   options.buildList = scenes::MakeEngineTestBuildList;
//   int status = app::RunScenario(options, hooks, std::cerr);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/key_fold.h"
#include "app/run_front_end.h"
#include "app/runner_hooks.h"
#include "app/script.h"
#include "engine/scene.h"

namespace engine {
class Engine;
}

namespace app {

struct RunOptions {
  std::filesystem::path script;
  // Empty: a new temporary data folder, removed afterwards (a fresh installation).
  std::filesystem::path dataDir;
  // Where the trace goes: empty for nowhere, "-" for standard output, else a file.
  std::string traceFile;
  std::uint32_t seed = 0;
  // The scenes to play; build index 0 is loaded first.
  std::function<engine::BuildList()> buildList;
  // Shows the run as it plays (the window); null for a headless run.
  RunFrontEnd* frontEnd = nullptr;
};

inline constexpr int kRunPassed = 0;
inline constexpr int kRunCheckFailed = 1;
inline constexpr int kRunBadScript = 2;

// Reads, parses and plays options.script; messages go to `errors`.
int RunScenario(const RunOptions& options, const RunnerHooks& hooks, std::ostream& errors);
// The same for script text held in memory; `scriptName` is what messages call it.
int RunScenarioText(std::string_view scriptName, std::string_view text, const RunOptions& options,
                    const RunnerHooks& hooks, std::ostream& errors);

// Plays one parsed script on a fresh engine.
class ScenarioRunner {
 public:
  ScenarioRunner(const RunOptions& options, const RunnerHooks& hooks, std::ostream& errors);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  int Run(std::string_view scriptName, const std::vector<Command>& commands);

 private:
  struct Outcome {
    int status = kRunPassed;
    std::string message;
  };
  int Play(std::string_view scriptName, const std::vector<Command>& commands);
  // Closes the trace; a trace that could not be written whole turns `status` into 2, with a
  // message.
  int FinishTrace(int status);
  Outcome Setting(const Command& cmd);
  Outcome Execute(const Command& cmd);
  Outcome Tap(const Command& cmd);
  // Why the position in the arguments from `first` on cannot be used; empty when it is on the
  // screen.
  std::string OutsideTheScreen(const Command& cmd, size_t first = 0) const;
  Outcome Call(const Command& cmd);
  Outcome Event(const Command& cmd);
  // Runs up to `frames` frames; stops early once the application has quit.
  void Frames(long long frames);
  static Outcome CannotAct(std::string why) { return {kRunBadScript, std::move(why)}; }

  const RunOptions& options_;
  const RunnerHooks& hooks_;
  std::ostream& errors_;
  std::unique_ptr<engine::Engine> engine_;
  int line_ = 0;  // the command being played, for messages; 0 while the game starts
  // `key`, `hold` and `release` since the last frame, handed to the input just before it.
  KeyFold keys_;
  std::FILE* traceOut_ = nullptr;
  bool ownsTraceOut_ = false;
};

}  // namespace app
