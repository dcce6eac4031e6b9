/*
 * Reads the command line, runs the command it names and returns the exit status. CLI11 ties the
 * options to local variables, parse fills them, and a row of ifs then checks what the parser
 * cannot and hands the values to the command's own function. A branch that is entered returns, so
 * at most one command runs, the first in the order of the ifs. Bad arguments found here give 2;
 * otherwise the status is the command's own.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/analytics_report.h"
#include "app/audio/recorded_run.h"
#include "app/demo.h"
#include "app/interrupt.h"
#include "app/layout_command.h"
#include "app/play_command.h"
#include "app/promo_server.h"
#include "app/runner.h"
#include "app/runner_hooks.h"
#include "app/serve_web.h"
#include "scenes/engine_test_scenes.h"
#include "scenes/scenes.h"

namespace app {

namespace {

// The value the help's footer promises for bad arguments; scripts that call the program may depend
// on it.
constexpr int kBadArguments = 2;

// A --data folder that names something other than a folder cannot hold the game's data.
bool DataDirUsable(const std::string& dir, std::ostream& errors) {
  // The error_code overloads keep a failed lookup from throwing. An empty name (the default
  // folder), a missing path and one whose existence cannot be determined all pass; an existing
  // regular file is refused.
  std::error_code ec;
  if (dir.empty() || !std::filesystem::exists(dir, ec) || std::filesystem::is_directory(dir, ec)) {
    return true;
  }
  errors << "swordplay: --data " << dir << " is not a folder\n";
  return false;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
  CLI::App cli{"swordplay: a sword-fighting game's logic, played headless on its own small engine"};
  cli.name("swordplay");
  cli.footer(
      "Exit status: 0 on success, 1 when an expectation of a scenario fails, 2 for a bad script "
      "or bad arguments.\nSettings: settings.json in the data folder, overridden by "
      "SWORDPLAY_PRIVACY_POLICY_URL, SWORDPLAY_PACKAGE_ID, SWORDPLAY_PROMO_LIST_URL and "
      "SWORDPLAY_STORE_PAGE_BASE.");

  // CLI11 keeps references to the variables given to add_option and add_flag, so they must stay
  // alive and in place until parse has run. demo and run share this one; empty means --data was
  // not given.
  std::string dataDir;
  bool live = false;
  CLI::App* demo = cli.add_subcommand("demo", "Headless autoplay of a whole run, narrated");
  demo->add_option("--data", dataDir, "Data folder (default: a fresh temporary one)")
      ->type_name("DIR");
  demo->add_flag("--live", live, "A bot plays all ten levels in the live world");

  std::string script, traceFile;
  // Being unsigned 32-bit, it makes the parser refuse text that is not a number or does not fit,
  // before a scenario starts.
  std::uint32_t seed = 0;
  bool testScenes = false;
  CLI::App* run = cli.add_subcommand("run", "Play a scenario script and check what it expects");
  run->add_option("SCRIPT", script, "The scenario script")->required()->type_name("SCRIPT");
  run->add_option("--data", dataDir, "Data folder (default: a fresh temporary one)")
      ->type_name("DIR");
  run->add_option("--trace", traceFile, "Write the trace to FILE ('-': standard output)")
      ->type_name("FILE");
  run->add_option("--seed", seed, "Seed of the random numbers (default 0)")->type_name("N");
  // The engine's own test scenes instead of the game's; for the engine's scenario tests.
  run->add_flag("--test-scenes", testScenes)->group("");

  // Holds the default before parsing, and parse replaces it only when --dir is given. The call is
  // made whichever command is named.
  std::string promoDir = DefaultPromoFolder();
  int port = 0;
  CLI::App* promo =
      cli.add_subcommand("promo-server", "Serve cross-promotion icons from a folder on 127.0.0.1");
  promo->add_option("--dir", promoDir, "Folder with list.json and icons/ (default: the sample)")
      ->type_name("DIR");
  // The range is checked during parsing, so 70000 ends in the catch below with status 2 and no
  // server is started. 0 is allowed because it asks for a free port.
  promo->add_option("--port", port, "Port to listen on (default: a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));

  // The options write straight into the struct, so its own initial values are the defaults when an
  // option is absent.
  ServeWebOptions web;
  CLI::App* serveWeb = cli.add_subcommand(
      "serve-web", "Serve the web build (make web) and the promotion icons from one address");
  serveWeb->add_option("--dir", web.dir, "Folder of the web build (default: build-web)")
      ->type_name("DIR");
  serveWeb->add_option("--port", web.port, "Port to listen on (default: a free one)")
      ->type_name("N")
      ->check(CLI::Range(0, 65535));
  serveWeb
      ->add_option("--host", web.host,
                   "Address to listen on (default 127.0.0.1; 0.0.0.0 opens it to the network)")
      ->type_name("H");
  serveWeb->add_option("--promo-dir", web.promoDir, "Icon folder (default: the sample)")
      ->type_name("DIR");

  // Kept apart from dataDir because empty means something else here: the player's own folder, not
  // a fresh temporary one.
  std::string reportData;
  bool reportJson = false;
  CLI::App* report = cli.add_subcommand(
      "analytics-report", "Per level starts, wins, fails and continues from the analytics files");
  report->add_option("--data", reportData, "Data folder (default: the player's, as `play` uses)")
      ->type_name("DIR");
  report->add_flag("--json", reportJson, "The same as one JSON object");

  PlayOptions playOptions;
  // These stay outside playOptions until the checks in the play branch have passed. Those checks
  // read an empty string as "not given", and the default for the data folder depends on whether
  // there is a script.
  std::string playData, playScript, playShots, playRecord;
  CLI::App* play = cli.add_subcommand("play", "The game in a window");
  play->add_option("--data", playData,
                   "Data folder (default: $SWORDPLAY_DATA, else $XDG_DATA_HOME/swordplay, else "
                   "~/.local/share/swordplay; with --script a fresh temporary one)")
      ->type_name("DIR");
  play->add_option("--script", playScript, "Drive the window with a scenario script")
      ->type_name("FILE");
  play->add_option("--screenshots", playShots,
                   "Folder for `screenshot NAME` and F12 (default: the current folder)")
      ->type_name("DIR");
  play->add_flag("--unpaced", playOptions.unpaced, "Frames as fast as they can be drawn");
  play->add_option("--trace", playOptions.traceFile,
                   "With --script: write the trace to FILE ('-': standard output)")
      ->type_name("FILE");
  play->add_option("--seed", playOptions.seed, "Seed of the random numbers (default 0)")
      ->type_name("N");
  play->add_flag("--mute", playOptions.mute, "No sound");
  play->add_option("--record-audio", playRecord,
                   "With --script: mix the run's sound offline into FILE (48 kHz stereo 16-bit "
                   "WAV); works without a display")
      ->type_name("FILE.wav");

  std::string layoutScene;
  // The default is text in the same form as the user's, so both go through ParseWindowSize.
  std::string layoutSize = "1280x720";
  CLI::App* layout = cli.add_subcommand(
      "layout",
      "Every UI object's resolved rectangle on the canvas of a window's shape, as JSON lines");
  layout->add_option("SCENE", layoutScene, "A scene name or build index (default: every scene)")
      ->type_name("SCENE");
  layout
      ->add_option("--size", layoutSize,
                   "The window's size: the canvas is 720 high and as wide as its aspect "
                   "(default 1280x720)")
      ->type_name("WxH");

  try {
    // Asking for --help also leaves parse by an exception, so the catch handles more than
    // mistakes.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit prints help to out and mistakes to errors, and returns 0 for help. CLI11 has its own
    // code for each kind of mistake, such as 106 for a missing SCRIPT; they all become 2 here, so
    // that they fit the documented statuses.
    int status = cli.exit(e, out, errors);
    return status == 0 ? 0 : kBadArguments;
  }

  // A subcommand converts to true when it was named on the command line.
  if (*demo) {
    if (!DataDirUsable(dataDir, errors)) return kBadArguments;
    return RunDemo(dataDir, out, DemoOptions{live});
  }
  if (*run) {
    if (!DataDirUsable(dataDir, errors)) return kBadArguments;
    RunOptions options;
    options.script = script;
    options.dataDir = dataDir;
    options.traceFile = traceFile;
    options.seed = seed;
    // Passes on the function itself, not a finished list, so nothing is built here.
    options.buildList = testScenes ? scenes::MakeEngineTestBuildList : scenes::MakeBuildList;
    RunnerHooks hooks;
    InstallGameHooks(hooks);
    // Signals are caught only around the run, and the status is held in a variable so that Release
    // comes before the return.
    Interrupt::Catch();
    int status = RunScenario(options, hooks, errors);
    Interrupt::Release();
    return status;
  }
  if (*promo) return RunPromoServer(promoDir, port, out);
  if (*serveWeb) return RunServeWeb(web, out);
  if (*report) {
    // Only a missing --data falls back to the player's folder. Without one the command stops with
    // 2, where demo and run would go on with a temporary folder.
    if (reportData.empty()) {
      std::optional<std::filesystem::path> home = PlayerDataFolder();
      if (!home) {
        errors << "swordplay analytics-report: no data folder: set SWORDPLAY_DATA or HOME, or "
                  "give --data\n";
        return kBadArguments;
      }
      reportData = home->string();
    }
    return RunAnalyticsReport(reportData, reportJson, out, errors);
  }
  if (*layout) {
    std::string why;
    const auto size = ParseWindowSize(layoutSize, why);
    // An unreadable size ends here with the parser's reason, before any scene is laid out. An
    // empty layoutScene is passed on as it is and stands for every scene.
    if (!size) {
      errors << "swordplay layout: " << why << "\n";
      return kBadArguments;
    }
    return RunLayout(layoutScene, out, errors, size->first, size->second);
  }
  if (*play) {
    const PlayFunction& window = GetPlayFunction();
    // The order of these checks matters. Once a recording is known to have a script, the next
    // check can let a build without a window through whenever a recording is asked for, as that
    // needs no display.
    if (!playRecord.empty() && playScript.empty()) {
      errors << "swordplay play: --record-audio records a script's run: give --script too\n";
      return kBadArguments;
    }
    if (!window && playRecord.empty()) {
      errors << "swordplay play: the window front-end is not part of this build; "
                "`swordplay demo` plays the game headless\n";
      return kBadArguments;
    }
    // Only a game played by hand uses the player's saved data. A scripted run without --data keeps
    // the name empty, which DataDirUsable accepts, so a script does not touch the player's
    // progress by default.
    if (playData.empty() && playScript.empty()) {
      std::optional<std::filesystem::path> home = PlayerDataFolder();
      if (!home) {
        errors << "swordplay play: no data folder: set SWORDPLAY_DATA or HOME, or give --data\n";
        return kBadArguments;
      }
      playData = home->string();
    }
    if (!DataDirUsable(playData, errors)) return kBadArguments;
    playOptions.dataDir = playData;
    playOptions.script = playScript;
    playOptions.screenshots = playShots;
    playOptions.recordAudio = playRecord;
    // A game played by hand returns from this block, before any signal handling is changed.
    if (playScript.empty()) {
      if (!window) return audio::RunRecorded(playOptions, nullptr, errors);
      return window(playOptions, errors);
    }
    // A scripted run ends on SIGINT or SIGTERM as `run` does, with "interrupted"; the window
    // library must not turn the signal into a closed window.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // The variable above has to be set before window() is called, because SDL reads it while
    // starting up. Set later, SDL would already have put in its own handlers for these signals.
    Interrupt::Catch();
    // A build without the window still records: the frames run and nothing is shown.
    int status =
        window ? window(playOptions, errors) : audio::RunRecorded(playOptions, nullptr, errors);
    // Reached after a windowed and an offline run alike, so the handling of signals is given back
    // before the status is returned.
    Interrupt::Release();
    return status;
  }
  // No command was named. The help goes to errors with status 2, unlike --help, which prints to
  // out and returns 0, so a script that forgot the command does not pass as a success.
  errors << cli.help();
  return kBadArguments;
}

}  // namespace app
