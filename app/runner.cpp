/*
 * Plays a parsed script against an engine at a fixed frame step and turns the result into an exit
 * status. A script is read and parsed whole before ScenarioRunner starts; Run then wraps Play, so
 * that even a thrown error reaches FinishTrace. Play opens the trace, makes the engine, applies
 * the leading settings, starts scene 0 and hands each command to RunCheck, Setting or Execute
 * until one does not pass. Keys and pointer moves are only queued by their commands, and take
 * effect when Frames steps the engine. The trace file is lent to the engine's log as its echo, so
 * it is detached before it is closed.
 */
#include "app/runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/interrupt.h"
#include "app/runner_checks.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "game/core/GameSettings.h"

namespace app {

namespace {

// Game time moves by this step whatever the wall clock does, so a slow machine plays the same run
// as a fast one. `wait` in Execute multiplies its seconds by 60 and has to agree with this value.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A scripted run's time of day starts at 2000-01-01T00:00:00.000Z.
constexpr std::int64_t kRunEpochMs = 946684800000;
// A script is a page of text; anything far bigger is not one.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Control characters from a script are shown escaped: a message is one line of plain text.
std::string Printable(std::string_view text) {
  std::string out;
  // Read as unsigned char: where char is signed, the bytes of UTF-8 text would be negative, fall
  // below 0x20 and be escaped too. A newline, 0x0a, becomes the four characters \x0a.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Only the one-line message goes through here. The many-line detail of a failed check is written
// by Play directly, because Printable would turn its line breaks into \x0a.
void Report(std::ostream& errors, std::string_view script, int line, const std::string& why) {
  errors << script << ":" << line << ": " << Printable(why) << "\n";
}

}  // namespace

// Opens the trace file for writing without ever blocking (a FIFO nobody reads would wait for a
// reader for ever) and only when it is, or becomes, a regular file.
static std::FILE* OpenTraceFile(const std::string& path, std::string& problem) {
  // Looked at before the open, so that a device or a FIFO is not even touched. A path that cannot
  // be looked at goes on to the open, which either creates the file or gives the true reason in
  // errno.
  struct stat info = {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    problem = "not a regular file";
    return nullptr;
  }
  // O_TRUNC empties the trace of an earlier run, and O_CLOEXEC keeps the descriptor out of any
  // program started from this one. With O_NONBLOCK, a FIFO without a reader fails here at once.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = std::strerror(errno);
    return nullptr;
  }
  // Made in place of the file between the check and the open: refused all the same.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    problem = "not a regular file";
    return nullptr;
  }
  // On success the stream owns the descriptor, and fclose closes both. On failure the descriptor
  // is still ours to close, after errno has been read, since close may change it.
  std::FILE* out = ::fdopen(fd, "w");
  if (!out) {
    problem = std::strerror(errno);
    ::close(fd);
  }
  return out;
}

int RunScenario(const RunOptions& options, const RunnerHooks& hooks, std::ostream& errors) {
  const std::string name = options.script.string();
  std::error_code ec;
  // The calls with an error_code report trouble through their result instead of throwing, which
  // matters because nothing here catches: Run's handlers only cover the play itself.
  if (!std::filesystem::is_regular_file(options.script, ec)) {
    errors << name << ": cannot read the script: "
           << (std::filesystem::exists(options.script, ec) ? "not a regular file" : "no such file")
           << "\n";
    return kRunBadScript;
  }
  // A script of exactly 16 MiB (16777216 bytes) still passes. When the size cannot be read,
  // file_size gives the largest uintmax_t, so that file is refused here as well.
  if (std::filesystem::file_size(options.script, ec) > kMaxScriptBytes) {
    errors << name << ": cannot read the script: larger than " << (kMaxScriptBytes >> 20)
           << " MiB\n";
    return kRunBadScript;
  }
  std::ifstream in(options.script, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // A failed open gives an empty text, which by itself would look like an empty script, so the
  // stream is asked before the text is used.
  if (!in.is_open() || in.bad()) {
    errors << name << ": cannot read the script: " << std::strerror(errno) << "\n";
    return kRunBadScript;
  }
  return RunScenarioText(name, text, options, hooks, errors);
}

int RunScenarioText(std::string_view scriptName, std::string_view text, const RunOptions& options,
                    const RunnerHooks& hooks, std::ostream& errors) {
  // The whole text is parsed before anything is played: a mistake on the last line stops the run
  // before an engine or a trace file exists.
  ParseResult parsed = ParseScript(text);
  if (!parsed.Ok()) {
    Report(errors, scriptName, parsed.errorLine, parsed.error);
    return kRunBadScript;
  }
  ScenarioRunner runner(options, hooks, errors);
  return runner.Run(scriptName, parsed.commands);
}

// Options, hooks and the error stream are kept as references and must outlive the runner. Nothing
// is opened or created until Play.
ScenarioRunner::ScenarioRunner(const RunOptions& options, const RunnerHooks& hooks,
                               std::ostream& errors)
    : options_(options), hooks_(hooks), errors_(errors) {}

ScenarioRunner::~ScenarioRunner() {
  // The echo goes first, then the engine, then the file, so that a line logged while the engine is
  // torn down cannot reach a closed stream.
  if (engine_) engine_->Log().SetEcho(nullptr);
  engine_.reset();
  if (ownsTraceOut_ && traceOut_) std::fclose(traceOut_);  // when Run was never called
}

int ScenarioRunner::Run(std::string_view scriptName, const std::vector<Command>& commands) {
  // An error thrown by the game ends the run with a message; it never crashes the runner.
  int status = kRunBadScript;
  // Status starts as kRunBadScript, so a throw leaves it there without the handlers setting it.
  // They take the line from line_, which Play keeps at the command being played.
  try {
    status = Play(scriptName, commands);
  } catch (const std::exception& e) {
    Report(errors_, scriptName, line_, std::string("the game stopped with an error: ") + e.what());
  } catch (...) {
    Report(errors_, scriptName, line_, "the game stopped with an unknown error");
  }
  return FinishTrace(status);
}

int ScenarioRunner::FinishTrace(int status) {
  if (!traceOut_) return status;
  // The first error is the one reported: a write that failed during the run comes before whatever
  // the flush or the close below says. It has to be asked before the echo is taken away.
  int error = engine_ ? engine_->Log().EchoError() : 0;
  if (engine_) engine_->Log().SetEcho(nullptr);
  // Our own file is closed, while standard output belongs to the process and is only flushed. Both
  // push out buffered text, so a full disk may show itself only here.
  if (ownsTraceOut_) {
    if (std::fclose(traceOut_) != 0 && error == 0) error = errno;
  } else if (std::fflush(traceOut_) != 0 && error == 0) {
    error = errno;
  }
  // Cleared so that the destructor does not close the same stream a second time.
  traceOut_ = nullptr;
  if (error == 0) return status;
  // A trace that could not be written whole (a full disk, a closed pipe) is no trace.
  errors_ << "cannot write the trace to " << options_.traceFile << ": " << std::strerror(error)
          << "\n";
  return kRunBadScript;
}

int ScenarioRunner::Play(std::string_view scriptName, const std::vector<Command>& commands) {
  // An empty std::function would throw when called; tested here, it gives a plain message instead.
  if (!options_.buildList) {
    errors_ << scriptName << ": no scenes to play\n";
    return kRunBadScript;
  }
  engine::BuildList list = options_.buildList();
  if (list.Size() == 0) {
    errors_ << scriptName << ": the build list is empty\n";
    return kRunBadScript;
  }
  // Three cases: a path opens a file that the runner owns, "-" borrows standard output, and an
  // empty name leaves traceOut_ null, which later means no echo and nothing to finish.
  if (!options_.traceFile.empty() && options_.traceFile != "-") {
    std::string problem;
    traceOut_ = OpenTraceFile(options_.traceFile, problem);
    if (!traceOut_) {
      errors_ << "cannot write the trace to " << options_.traceFile << ": " << problem << "\n";
      return kRunBadScript;
    }
    ownsTraceOut_ = true;
  } else if (options_.traceFile == "-") {
    traceOut_ = stdout;
  }

  // Headless even when a front-end is attached: the window draws from outside, and the engine
  // itself runs the same way in both cases.
  engine_ = std::make_unique<engine::Engine>(
      engine::EngineConfig{options_.dataDir, /*headless=*/true, options_.seed});
  // A run's records of time are reproducible: one script and one seed give one analytics file.
  engine_->UseReproducibleClock(kRunEpochMs);
  // Asks the engine for the folder, since options_.dataDir may be empty and then names none.
  game::GameSettings::Load(engine_->DataDir(), errors_);

  // The settings at the top are the device's state before the game starts: not effects, so
  // not traced.
  size_t next = 0;
  // Stops at the first command that is not a setting, and the main loop goes on from the same
  // index. In `pref`, `net`, `frame`, `pref` the first two come before the scene loads, and the
  // last one is played in its turn.
  for (; next < commands.size() && IsSetting(commands[next].op); ++next) {
    line_ = commands[next].line;
    Outcome o = Setting(commands[next]);
    if (o.status != kRunPassed) {
      Report(errors_, scriptName, commands[next].line, o.message);
      return o.status;
    }
  }
  // Cleared before the echo is attached, so that lines from the settings reach neither the checks
  // nor the trace file. Start comes after both, so the loading of the first scene is traced.
  engine_->Log().Clear();
  // The checks look back to the last mark at most; a --trace file gets every line as it comes.
  engine_->Log().SetKeeping(engine::TraceLog::Keeping::SinceMark);
  engine_->Log().SetEcho(traceOut_);

  engine_->SetBuildList(std::move(list));
  // RunFrontEnd promises the engine before its first scene loads, so this has to stay ahead of
  // Start.
  if (options_.frontEnd) options_.frontEnd->Attach(*engine_);
  // Without this, an error thrown while the game starts would be blamed on the last setting.
  line_ = 0;
  engine_->Start(0);
  // One frame is played before the first command, so a script that opens with a check sees a scene
  // that has already run once.
  Frames(1);

  for (; next < commands.size(); ++next) {
    const Command& cmd = commands[next];
    line_ = cmd.line;
    if (int signal = Interrupt::Caught()) {
      errors_ << "interrupted\n";
      return Interrupt::ExitStatus(signal);
    }
    // Checks may still follow a quit because they only look at what is left; a command that needs
    // frames would do nothing, as Frames no longer steps.
    if (engine_->HasQuit() && !IsCheck(cmd.op)) {
      Report(errors_, scriptName, cmd.line, "the application has quit: only checks may follow");
      return kRunBadScript;
    }
    if (IsCheck(cmd.op)) {
      CheckResult r = RunCheck(cmd, *engine_, hooks_);
      if (r.status != kRunPassed) {
        Report(errors_, scriptName, cmd.line, r.message);
        // Already laid out in lines, so it is written as it is, after the message.
        errors_ << r.detail;
        return r.status;
      }
      continue;
    }
    Outcome o = IsSetting(cmd.op) ? Setting(cmd) : Execute(cmd);
    // Asked again because Frames stops early on a signal and its command still reports success.
    // The signal also goes before a failure of the command, which may be no fault of the script.
    if (int signal = Interrupt::Caught()) {
      errors_ << "interrupted\n";
      return Interrupt::ExitStatus(signal);
    }
    if (o.status != kRunPassed) {
      Report(errors_, scriptName, cmd.line, o.message);
      return o.status;
    }
  }
  return kRunPassed;
}

void ScenarioRunner::Frames(long long frames) {
  // Handed over once, ahead of the first frame, and only if a frame will come: `frame 0` leaves
  // the keys waiting for the next command that steps.
  if (frames > 0) keys_.Flush(engine_->Input());
  // Both conditions are asked before each step. If the game quits in frame 3 of 10, the front-end
  // is still shown frame 3 and the other seven are dropped.
  for (long long i = 0; i < frames && !engine_->HasQuit() && !Interrupt::Caught(); ++i) {
    engine_->Step(kFrameSeconds);
    if (options_.frontEnd) options_.frontEnd->AfterFrame(*engine_);
  }
}

ScenarioRunner::Outcome ScenarioRunner::Setting(const Command& cmd) {
  // Every Op is listed and there is no default, so a compiler that warns about unhandled
  // enumerators points here when one is added. The switch in Execute is built the same way.
  switch (cmd.op) {
    case Op::Pref: {
      const std::string& key = cmd.args[0].text;
      // The key decides the stored type, not the way the number is written: `pref Volume 1` stores
      // a float.
      if (key == "Volume") {
        engine_->Prefs().SetFloat(key, static_cast<float>(cmd.args[1].number));
      } else {
        engine_->Prefs().SetInt(key, static_cast<int>(cmd.args[1].integer));
      }
      return {};
    }
    case Op::Net:
      engine_->internetReachable = cmd.args[0].flag;
      return {};
    case Op::World:
      // An absent hook stops the run with status 2. Passing over the command would let later
      // checks judge a state the script never set up.
      if (!hooks_.world) return CannotAct("there is no world to simulate in this build");
      hooks_.world(cmd.args[0].flag);
      return {};
    case Op::Ads:
      if (!hooks_.ads) return CannotAct("there is no advertising service in this build");
      if (!hooks_.ads(cmd.args[0].text)) {
        return CannotAct("the advertising service knows no outcome \"" + cmd.args[0].text + "\"");
      }
      return {};
    // The acts and the checks: the run gives them elsewhere.
    case Op::Frame:
    case Op::Wait:
    case Op::Tap:
    case Op::Call:
    case Op::Key:
    case Op::Hold:
    case Op::Release:
    case Op::PointerDown:
    case Op::PointerMove:
    case Op::PointerUp:
    case Op::Finger:
    case Op::Click:
    case Op::Event:
    case Op::Quit:
    case Op::Move:
    case Op::Screenshot:
    case Op::Mark:
    case Op::ExpectScene:
    case Op::ExpectActive:
    case Op::ExpectInactive:
    case Op::ExpectExists:
    case Op::ExpectMissing:
    case Op::ExpectCount:
    case Op::ExpectPref:
    case Op::ExpectTimescale:
    case Op::ExpectPaused:
    case Op::ExpectText:
    case Op::ExpectFill:
    case Op::ExpectSprite:
    case Op::ExpectVolume:
    case Op::ExpectPlaying:
    case Op::ExpectSilent:
    case Op::ExpectMuted:
    case Op::ExpectClip:
    case Op::ExpectState:
    case Op::ExpectHealth:
    case Op::ExpectInteractable:
    case Op::ExpectScale:
    case Op::ExpectPosition:
    case Op::ExpectRotation:
    case Op::ExpectAlpha:
    case Op::ExpectBlocking:
    case Op::ExpectScrollbar:
    case Op::ExpectTrace:
    case Op::ExpectTraceLine:
    case Op::ExpectNoTrace:
    case Op::ExpectHit:
    case Op::ExpectNear:
    case Op::ExpectFar:
      break;
  }
  return CannotAct("not a setting");
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const Command& cmd) {
  engine::InputState& input = engine_->Input();
  // A lambda, so that the two arguments are read only by the pointer commands that have them.
  auto position = [&] {
    return engine::Vec2(static_cast<float>(cmd.args[0].number),
                        static_cast<float>(cmd.args[1].number));
  };
  switch (cmd.op) {
    case Op::Frame:
      Frames(cmd.args.empty() ? 1 : cmd.args[0].integer);
      return {};
    case Op::Wait:
      // Rounded to the nearest frame: 0.25 s is 15 frames, 0.01 s (0.6) is one and 0.005 s (0.3)
      // is none. Cutting off instead would lose a frame whenever the product lands just under a
      // whole number.
      Frames(std::llround(cmd.args[0].number * 60.0));
      return {};
    case Op::Tap:
      return Tap(cmd);
    case Op::Call:
      return Call(cmd);
    case Op::Key:
      keys_.Queue(KeyFold::Event::Tap, cmd.args[0].text);
      return {};
    case Op::Hold:
      keys_.Queue(KeyFold::Event::Down, cmd.args[0].text);
      return {};
    case Op::Release:
      keys_.Queue(KeyFold::Event::Up, cmd.args[0].text);
      return {};
    case Op::PointerDown:
    case Op::PointerMove:
      if (std::string why = OutsideTheScreen(cmd); !why.empty()) return CannotAct(why);
      input.QueuePointer(cmd.op == Op::PointerDown ? engine::InputState::PointerAction::Down
                                                   : engine::InputState::PointerAction::Move,
                         position());
      return {};
    case Op::PointerUp:
      input.QueuePointer(engine::InputState::PointerAction::Up);
      return {};
    case Op::Finger: {
      const int finger = static_cast<int>(cmd.args[0].integer);
      const std::string& touch = cmd.args[1].text;
      // Handled first because lifting a finger needs no position: arguments 2 and 3 are read only
      // below.
      if (touch == "up") {
        input.QueueFinger(finger, engine::InputState::PointerAction::Up);
        return {};
      }
      if (std::string why = OutsideTheScreen(cmd, 2); !why.empty()) return CannotAct(why);
      const engine::Vec2 at(static_cast<float>(cmd.args[2].number),
                            static_cast<float>(cmd.args[3].number));
      input.QueueFinger(finger,
                        touch == "down" ? engine::InputState::PointerAction::Down
                                        : engine::InputState::PointerAction::Move,
                        at);
      return {};
    }
    case Op::Click:
      if (std::string why = OutsideTheScreen(cmd); !why.empty()) return CannotAct(why);
      // Down in the next frame, up in the one after: touch routing decides what it reaches.
      input.QueuePointer(engine::InputState::PointerAction::Down, position());
      input.QueuePointer(engine::InputState::PointerAction::Up);
      return {};
    case Op::Event:
      return Event(cmd);
    case Op::Quit:
      engine_->Quit();
      return {};
    case Op::Move: {
      // The hook answers with a reason when it cannot act and with an empty string when it did, as
      // the event hook and Screenshot do.
      if (!hooks_.move) return CannotAct("there is no player to move in this build");
      std::string why = hooks_.move(static_cast<float>(cmd.args[0].number),
                                    static_cast<float>(cmd.args[1].number));
      if (!why.empty()) return CannotAct(why);
      return {};
    }
    case Op::Screenshot: {
      // Headless there is nothing to take a picture of: the command does nothing.
      if (!options_.frontEnd) return {};
      std::string why = options_.frontEnd->Screenshot(*engine_, cmd.args[0].text);
      if (!why.empty()) return CannotAct(why);
      return {};
    }
    // The settings and the checks: the run gives them elsewhere.
    case Op::Pref:
    case Op::Net:
    case Op::Ads:
    case Op::World:
    case Op::Mark:
    case Op::ExpectScene:
    case Op::ExpectActive:
    case Op::ExpectInactive:
    case Op::ExpectExists:
    case Op::ExpectMissing:
    case Op::ExpectCount:
    case Op::ExpectPref:
    case Op::ExpectTimescale:
    case Op::ExpectPaused:
    case Op::ExpectText:
    case Op::ExpectFill:
    case Op::ExpectSprite:
    case Op::ExpectVolume:
    case Op::ExpectPlaying:
    case Op::ExpectSilent:
    case Op::ExpectMuted:
    case Op::ExpectClip:
    case Op::ExpectState:
    case Op::ExpectHealth:
    case Op::ExpectInteractable:
    case Op::ExpectScale:
    case Op::ExpectPosition:
    case Op::ExpectRotation:
    case Op::ExpectAlpha:
    case Op::ExpectBlocking:
    case Op::ExpectScrollbar:
    case Op::ExpectTrace:
    case Op::ExpectTraceLine:
    case Op::ExpectNoTrace:
    case Op::ExpectHit:
    case Op::ExpectNear:
    case Op::ExpectFar:
      break;
  }
  return CannotAct("not a command");
}

// A pointer is on the screen or nowhere: a number far off it would overflow as a float and poison
// whatever follows the pointer.
std::string ScenarioRunner::OutsideTheScreen(const Command& cmd, size_t first) const {
  const double x = cmd.args[first].number, y = cmd.args[first + 1].number;
  const int w = engine_->screenWidth, h = engine_->screenHeight;
  // The edges count as on the screen: on one of 1280 x 720, 1280 720 is accepted and 1280.5 0 is
  // not. Written as what must be true, the test also refuses NaN. It compares the doubles, before
  // any cast to float.
  if (x >= 0 && x <= w && y >= 0 && y <= h) return {};
  return "the pointer position " + engine::FormatNumber(x) + " " + engine::FormatNumber(y) +
         " is outside the " + std::to_string(w) + " x " + std::to_string(h) + " screen";
}

ScenarioRunner::Outcome ScenarioRunner::Tap(const Command& cmd) {
  const std::string& name = cmd.args[0].text;
  // Presses the button directly, with no position and no touch routing, so something lying over it
  // does not matter; `click` is the command that goes through the pointer. The second lookup below
  // only picks the better message.
  engine::SceneObject* o = engine_->FindActive(name);
  if (!o) {
    return CannotAct(engine_->Find(name) ? "the object " + name + " is not active"
                                         : "no object named " + name);
  }
  engine::Button* button = o->Get<engine::Button>();
  if (!button) return CannotAct("the object " + name + " has no button");
  // A disabled or non-interactable button ignores the tap; that is what a player would see.
  button->Click();
  return {};
}

ScenarioRunner::Outcome ScenarioRunner::Call(const Command& cmd) {
  const std::string& target = cmd.args[0].text;
  // Split at the first dot: "Door.Open" gives the behaviour Door and the operation Open, and
  // "A.B.C" gives A and B.C. Without a dot, npos + 1 wraps to 0 and both parts are the whole text.
  size_t dot = target.find('.');
  std::string cls = target.substr(0, dot);
  std::string op = target.substr(dot + 1);
  engine::Behaviour* b = engine_->FindBehaviour(cls);
  if (!b) return CannotAct("no live behaviour " + cls + " in the loaded scenes");
  const engine::Operations::Entry* entry = b->Published().Find(op);
  if (!entry) return CannotAct(cls + " publishes no operation " + op);
  bool given = cmd.args.size() > 1;
  // The script must match what the operation publishes: an argument too many or too few is refused
  // with a message, not dropped or filled in.
  switch (entry->argument) {
    case engine::Operations::Argument::None:
      if (given) return CannotAct(cls + "." + op + " takes no argument");
      b->CallOperation(op);
      return {};
    case engine::Operations::Argument::Int:
      if (!given) return CannotAct(cls + "." + op + " takes an integer argument");
      b->CallOperation(op, static_cast<int>(cmd.args[1].integer));
      return {};
    case engine::Operations::Argument::Object:
      return CannotAct(cls + "." + op + " takes an object, which a script cannot give");
  }
  return {};
}

ScenarioRunner::Outcome ScenarioRunner::Event(const Command& cmd) {
  if (!hooks_.event) return CannotAct("no world in this scene");
  // Kept optional so that the hook can tell a missing argument from an empty one.
  std::optional<std::string> arg;
  if (cmd.args.size() > 1) arg = cmd.args[1].text;
  std::string why = hooks_.event(cmd.args[0].text, arg);
  if (!why.empty()) return CannotAct(why);
  return {};
}

}  // namespace app
