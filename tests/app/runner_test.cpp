/*
 * Plays short scenario scripts inside the test process, on the engine's own test scenes, and
 * compares the returned status, the messages and sometimes the trace file or the data folder. A
 * test adjusts the fixture's options and hooks first, hands the script text to Run, and then reads
 * the messages that run left behind. Options and hooks stay in force for later runs of the same
 * test, while Run empties the message buffer each time. Status 0 means that every check held, 1
 * that a check failed, and 2 that the script was bad, a command could not act or the run itself
 * could not go on.
 */
#include "app/runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/trace.h"
#include "scenes/engine_test_scenes.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they were written. A file that cannot be opened reads as an empty
// string, so a caller that compares two results should also check that one has content.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// GoogleTest builds a new fixture object for each test, so options and hooks set in one test do
// not reach the next one. Within a test they carry over from one Run to the following one.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string, and afterwards it holds the real folder name that goes into dir_.
    std::string pattern = (fs::temp_directory_path() / "runner-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    options_.buildList = scenes::MakeEngineTestBuildList;
  }
  void TearDown() override {
    // The error_code overload reports a failed clean-up through ec instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Plays `script` on the engine's test scenes; the messages land in errors().
  int Run(const std::string& script) {
    // Without this reset, FirstLine() would still return the first message of an earlier run in
    // the same test.
    errors_.str("");
    // The name passed here is just the prefix of the messages, as in "test.scenario:2: ...". The
    // script comes from the string, so no file of that name has to exist.
    return RunScenarioText("test.scenario", script, options_, hooks_, errors_);
  }
  std::string errors() const { return errors_.str(); }
  // With no newline in the text, find gives npos and substr returns all of it; with no messages
  // the result is "", which is what the tables expect of a run that passes quietly.
  std::string FirstLine() const {
    std::string e = errors_.str();
    return e.substr(0, e.find('\n'));
  }

  fs::path dir_;
  // dataDir and traceFile are unset at the start of a test: the preferences then last for a single
  // run and no trace file is asked for.
  RunOptions options_;
  // Hooks connect the runner to the game's world, state, health and advertising. Left unset, as
  // here by default, the commands that need them end with status 2 and messages such as "no world
  // in this scene".
  RunnerHooks hooks_;
  std::ostringstream errors_;
};

// The script is a C string, so it would end at an embedded NUL; BrokenLinesNeverCrash builds
// std::string lines for that case.
struct Case {
  const char* script;
  int status;
  const char* message;  // the whole first line of the messages; "" when none
};

TEST_F(RunnerTest, StatusAndMessageOfEachOutcome) {
  // Some rows pin tolerances. A fill of 0 fails against 0.01, but passes once a third argument
  // allows 0.01, so the limit itself is accepted. A rotation of 0 matches 0.09 but not 0.2, and it
  // matches 360 and -720 because whole turns are the same angle. Pointer positions include the
  // screen edges: 1280 720 is accepted, 1280.5 0 is not.
  const Case cases[] = {
      {"expect scene 0_TestMenu\n", 0, ""},
      {"", 0, ""},
      {"# only a comment\n\n   \n", 0, ""},
      {"frame\nexpect scene Other\n", 1,
       "test.scenario:2: expected scene \"Other\", saw \"0_TestMenu\""},
      {"expect active TestMenu.panel\n", 1,
       "test.scenario:1: expected TestMenu.panel active, saw inactive"},
      {"expect active Nope\n", 1,
       "test.scenario:1: expected Nope active, saw: no object named Nope"},
      {"expect text Nope \"x\"\n", 1,
       "test.scenario:1: expected text \"x\" on Nope, saw: no object named Nope"},
      {"expect volume TestMenu.title 1\n", 1,
       "test.scenario:1: expected volume 1 on TestMenu.title, saw: no audio source on "
       "TestMenu.title"},
      {"expect text TestMenu.title \"Level 1\"\n", 1,
       "test.scenario:1: expected text \"Level 1\" on TestMenu.title, saw \"Level 0\""},
      {"expect count TestSurvivor 2\n", 1,
       "test.scenario:1: expected 2 objects named TestSurvivor, saw 1"},
      {"expect missing TestSurvivor\n", 1,
       "test.scenario:1: expected no object named TestSurvivor, saw 1"},
      {"expect exists Nope\n", 1, "test.scenario:1: expected an object named Nope, saw none"},
      {"expect inactive Nope\nexpect missing Nope\nexpect count Nope 0\n", 0, ""},
      {"expect fill TestMenu.loadingBar 0.01\n", 1,
       "test.scenario:1: expected fill 0.01 on TestMenu.loadingBar, saw 0"},
      {"expect fill TestMenu.loadingBar 0.01 0.01\n", 0, ""},
      {"expect scene A\nexpect scene B\n", 1,
       "test.scenario:1: expected scene \"A\", saw \"0_TestMenu\""},
      {"tap TestMenu.BtnLog\nexpect trace-line \"log hello\"\n", 1,
       "test.scenario:2: expected the trace line \"log hello\", saw none since the mark"},
      {"tap TestMenu.BtnLog\nmark\nexpect trace \"hello\"\n", 1,
       "test.scenario:3: expected a trace line containing \"hello\", saw none since the mark"},
      {"tap TestMenu.BtnLog\nexpect no-trace \"hello\"\n", 1,
       "test.scenario:2: expected no trace line containing \"hello\", saw \"log hello from the "
       "test menu\""},
      {"expect rotation KeyMover 0 0.2 0\n", 1,
       "test.scenario:1: expected rotation of KeyMover 0 0.2 0, saw 0 0 0"},
      {"expect rotation KeyMover 0 0.09 0\nexpect rotation KeyMover 360 -720 0\n", 0, ""},
      {"expect position KeyMover 0 0 0.002\n", 1,
       "test.scenario:1: expected position of KeyMover 0 0 0.002, saw 0 0 0"},
      {"expect timescale 0.5\n", 1, "test.scenario:1: expected time scale 0.5, saw 1"},
      {"expect paused true\n", 1, "test.scenario:1: expected audio paused true, saw false"},
      // Commands that cannot act.
      {"frame\nbogus\n", 2, "test.scenario:2: unknown command \"bogus\""},
      {"\n# comment\n  tap Nope\n", 2, "test.scenario:3: no object named Nope"},
      {"tap TestMenu.BtnHidePanel\n", 2,
       "test.scenario:1: the object TestMenu.BtnHidePanel is not active"},
      {"tap TestMenu.title\n", 2, "test.scenario:1: the object TestMenu.title has no button"},
      {"call Nope.Op\n", 2, "test.scenario:1: no live behaviour Nope in the loaded scenes"},
      {"call TestMenu.Nope\n", 2, "test.scenario:1: TestMenu publishes no operation Nope"},
      {"call TestMenu.SetTitle\n", 2,
       "test.scenario:1: TestMenu.SetTitle takes an integer argument"},
      {"call TestMenu.BtnLog 1\n", 2, "test.scenario:1: TestMenu.BtnLog takes no argument"},
      {"call TestMenu.Highlight\n", 2,
       "test.scenario:1: TestMenu.Highlight takes an object, which a script cannot give"},
      {"event enemy.kill\n", 2, "test.scenario:1: no world in this scene"},
      {"expect state gameover true\n", 2,
       "test.scenario:1: the game state is not part of this build"},
      {"ads reward\n", 2, "test.scenario:1: there is no advertising service in this build"},
      {"frame\nexpect health 100\n", 2,
       "test.scenario:2: the player's health is not part of this build"},
      // A pointer off the screen cannot act; its edges are on it.
      {"pointer down 1000000000000000000000000000000000000000 360\n", 2,
       "test.scenario:1: the pointer position 1e+39 360 is outside the 1280 x 720 screen"},
      {"pointer down 640 360\npointer move -1 360\n", 2,
       "test.scenario:2: the pointer position -1 360 is outside the 1280 x 720 screen"},
      {"pointer move 0 720.5\n", 2,
       "test.scenario:1: the pointer position 0 720.5 is outside the 1280 x 720 screen"},
      {"click 1281 0\n", 2,
       "test.scenario:1: the pointer position 1281 0 is outside the 1280 x 720 screen"},
      {"pointer down 0 0\npointer move 1280 720\npointer up\nframe 3\n", 0, ""},
      // Fingers are checked like the pointer.
      {"finger 3 down 640 360\nfinger 3 move 1280.5 0\n", 2,
       "test.scenario:2: the pointer position 1280.5 0 is outside the 1280 x 720 screen"},
      {"finger 1 down -0.5 10\n", 2,
       "test.scenario:1: the pointer position -0.5 10 is outside the 1280 x 720 screen"},
      {"finger 0 down 0 0\nfinger 4 down 1280 720\nfinger 4 move 10 10\nfinger 0 up\n"
       "finger 4 up\nframe 3\n",
       0, ""},
      // Disabled and non-interactable buttons ignore taps without failing.
      {"tap TestMenu.BtnLocked\ntap TestMenu.BtnDisabled\nexpect no-trace \"locked\"\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the trace above
    // names the script that failed.
    EXPECT_EQ(Run(c.script), c.status) << errors();
    EXPECT_EQ(FirstLine(), c.message);
  }
}

// The whole script must be parsed before its first command acts. Each bad line is placed after a
// tap that would save a preference, so a preferences file on disk would show that something had
// run too early.
TEST_F(RunnerTest, BadScriptsStopBeforeAnythingRuns) {
  // The line numbers in these messages are those of the row alone, without the tap put in front;
  // the loop adds one before it compares.
  const Case cases[] = {
      {"frame\nframe x\n", 2, "test.scenario:2: \"x\" is not an integer (usage: frame [N])"},
      {"tap\n", 2, "test.scenario:1: missing argument (usage: tap NAME)"},
      {"tap a b\n", 2, "test.scenario:1: too many arguments (usage: tap NAME)"},
      {"expect text X \"abc\n", 2, "test.scenario:1: a quoted word is not closed"},
      {"expect text X \"a\"b\n", 2, "test.scenario:1: a closing quote must be followed by a space"},
      {"frame 99999999999999999999999\n", 2,
       "test.scenario:1: \"99999999999999999999999\" is out of range (usage: frame [N])"},
      {"wait 1e9\n", 2, "test.scenario:1: \"1e9\" is not a number (usage: wait S)"},
      {"wait 1000000\n", 2,
       "test.scenario:1: \"1000000\" seconds is too long (at most 166666) (usage: wait S)"},
      {"call A.B 2147483648\n", 2,
       "test.scenario:1: \"2147483648\" is out of range (usage: call Class.Operation [INT])"},
      {"call AB\n", 2, "test.scenario:1: \"AB\" is not Class.Operation"},
      {"pref Level 1.5\n", 2,
       "test.scenario:1: \"Level\" holds an integer, not \"1.5\" (usage: pref KEY VALUE)"},
      {"net sometimes\n", 2,
       "test.scenario:1: \"sometimes\" is neither online nor offline (usage: net online|offline)"},
      {"expect nothing\n", 2,
       "test.scenario:1: unknown \"expect\" form \"nothing\" (one of: scene, active, inactive, "
       "exists, missing, count, pref, timescale, paused, text, fill, sprite, volume, playing, "
       "silent, muted, clip, state, health, interactable, scale, position, rotation, alpha, "
       "blocking, scrollbar, trace, trace-line, no-trace, hit, near, far)"},
      {"bad\x01name\n", 2, "test.scenario:1: unknown command \"bad\\x01name\""},
      {"finger 5 down 1 1\n", 2,
       "test.scenario:1: \"5\" is no finger (0 .. 4) (usage: finger N down X Y | finger N move X "
       "Y | finger N up)"},
      {"finger -1 up\n", 2,
       "test.scenario:1: \"-1\" is negative (usage: finger N down X Y | finger N move X Y | "
       "finger N up)"},
      {"finger 1 press 1 1\n", 2,
       "test.scenario:1: \"press\" is neither down, move nor up (usage: finger N down X Y | "
       "finger N move X Y | finger N up)"},
      {"finger 1 down 1\n", 2, "test.scenario:1: missing argument (usage: finger N down X Y)"},
      {"finger 1 up 1 1\n", 2,
       "test.scenario:1: a finger comes up where it is (usage: finger N up)"},
      {"finger 1 move x 1\n", 2,
       "test.scenario:1: \"x\" is not a number (usage: finger N down X Y | finger N move X Y | "
       "finger N up)"},
  };
  // A fixed folder makes the store's path known. All rows share it, so a file left by one row
  // would make the later rows fail as well.
  options_.dataDir = dir_ / "data";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The store is written only if the script's first line ran.
    std::string script = std::string("tap TestMenu.BtnSavePref(7)\n") + c.script;
    EXPECT_EQ(Run(script), c.status) << errors();
    std::string line = c.message;
    // Finds the second colon, the one after the line number. For "test.scenario:2: ..." the first
    // colon is at index 13 and the second at 15.
    size_t colon = line.find(':', line.find(':') + 1);
    // stoi stops at the colon after the digits, so "2: ..." gives 2, and the added tap makes it 3.
    // The expected text becomes "test.scenario:3" followed by everything from the second colon on.
    int n = std::stoi(line.substr(line.find(':') + 1)) + 1;
    EXPECT_EQ(FirstLine(), "test.scenario:" + std::to_string(n) + line.substr(colon));
    EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.json"));
  }
}

// Every command form with broken words: each line either runs or is refused with its line
// number; nothing crashes and nothing throws.
TEST_F(RunnerTest, BrokenLinesNeverCrash) {
  // Holds both bare commands and commands with part of their arguments, so that a broken word
  // lands in different argument positions.
  const char* forms[] = {
      "frame",
      "wait",
      "tap",
      "call",
      "key",
      "hold",
      "release",
      "pointer down",
      "pointer move",
      "pointer up",
      "pointer",
      "finger",
      "finger 1",
      "finger 1 down",
      "finger 1 down 3",
      "finger 9 up",
      "event",
      "quit",
      "pref",
      "pref Volume",
      "pref Level",
      "net",
      "ads",
      "mark",
      "expect",
      "expect scene",
      "expect active",
      "expect inactive",
      "expect exists",
      "expect missing",
      "expect count",
      "expect count KeyMover",
      "expect pref",
      "expect pref Level",
      "expect timescale",
      "expect paused",
      "expect text",
      "expect text TestMenu.title",
      "expect fill",
      "expect fill TestMenu.loadingBar",
      "expect sprite",
      "expect volume",
      "expect volume TestMenu.music",
      "expect playing",
      "expect silent",
      "expect muted",
      "expect clip",
      "expect state",
      "expect health",
      "expect interactable",
      "expect scale",
      "expect scale KeyMover 1 1",
      "expect position",
      "expect rotation",
      "expect rotation KeyMover 0 0",
      "expect alpha",
      "expect blocking",
      "expect scrollbar",
      "expect trace",
      "expect trace-line",
      "expect no-trace",
  };
  // Mixes numbers at or past their limits, odd number spellings, unbalanced quotes, control and
  // non-UTF-8 bytes, and a very long word. The last entry gives its length, 8, because
  // construction from a plain C string would stop at the NUL and leave "nul".
  const std::string words[] = {
      "",
      "7",
      "-1",
      "0.5",
      "-0",
      "x",
      "-",
      ".",
      "5.",
      ".5",
      "1e3",
      "nan",
      "inf",
      "0x10",
      "1,5",
      "99999999999999999999",
      "-2147483649",
      "true",
      "online",
      "reward",
      "\"\"",
      "\"two words\"",
      "\"open",
      "a\"b",
      "\"a\"b",
      "\\",
      "#",
      "x#y",
      "\x01",
      "\xff\xfe",
      "TestMenu.",
      ".Op",
      "TestMenu.BtnLog",
      "TestMenu.title",
      "\t",
      "\r",
      std::string(5000, 'w'),
      std::string("nul\0byte", 8),
  };
  for (const char* form : forms) {
    for (const std::string& w : words) {
      // Each pair gives two lines. For "wait" and "0.5" they are "wait 0.5" and "wait 0.5 0.5
      // extra", the second of which tries surplus arguments.
      for (const std::string& tail : {std::string(), std::string(" ") + w + " extra"}) {
        std::string line = std::string(form) + " " + w + tail;
        // Cut to 80 characters so that the 5000-character word does not flood a failure report.
        SCOPED_TRACE(line.substr(0, 80));
        // -1 is none of the accepted results, so a status that was not assigned cannot pass the
        // check below.
        int status = -1;
        ASSERT_NO_THROW(status = Run("frame\n" + line + "\n"));
        ASSERT_TRUE(status == 0 || status == 1 || status == 2) << status;
        if (status != 0) {
          EXPECT_EQ(FirstLine().rfind("test.scenario:2: ", 0), 0u) << errors();
        }
      }
    }
  }
}

// Covers a quit from the script and one raised by the game. The script's own quit is in force for
// the very next line, while a tapped quit button leaves no "quit" line in the trace until a frame
// has passed.
TEST_F(RunnerTest, OnlyChecksMayFollowAQuit) {
  // In the first row "quit" has been traced, yet the no-trace check holds because the mark before
  // it starts a new window.
  const Case cases[] = {
      {"quit\nexpect scene 0_TestMenu\nmark\nexpect no-trace \"quit\"\n", 0, ""},
      {"quit\nexpect scene 0_TestMenu\nframe\n", 2,
       "test.scenario:3: the application has quit: only checks may follow"},
      {"quit\npref A 1\n", 2, "test.scenario:2: the application has quit: only checks may follow"},
      // Raised by the game: the quit comes at the end of the next frame, the wait stops there.
      {"tap TestMenu.BtnQuit\nwait 100\nexpect trace-line \"quit\"\ntap TestMenu.BtnLog\n", 2,
       "test.scenario:4: the application has quit: only checks may follow"},
      {"tap TestMenu.BtnQuit\nexpect no-trace \"quit\"\nframe\nexpect trace \"quit\"\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), c.status) << errors();
    EXPECT_EQ(FirstLine(), c.message);
  }
}

// The script sets no mark, so the listing reaches back to the start of the run. The tap acts after
// the first frame, at 1/60 s, which prints as 0.017.
TEST_F(RunnerTest, FailedTraceCheckShowsTheLinesSinceTheMark) {
  EXPECT_EQ(Run("tap TestMenu.BtnLog\nexpect trace \"nothing\"\n"), 1);
  EXPECT_NE(errors().find("  | 0.017 0.017 log hello from the test menu\n"), std::string::npos)
      << errors();
}

// The event hook answers with an empty string when the event was accepted and with a reason
// otherwise; the runner puts the line number before that reason and returns 2.
TEST_F(RunnerTest, WorldEventsGoToTheGame) {
  std::vector<std::string> seen;
  // arg is empty when the script names an event without an argument, which is why "enemy.kill" and
  // "enemy.kill 3" are recorded differently. The hook refers to the local seen while hooks_ lives
  // longer, so it may be called only during this test body.
  hooks_.event = [&](const std::string& name, const std::optional<std::string>& arg) {
    seen.push_back(name + (arg ? " " + *arg : ""));
    return name == "enemy.kill" ? std::string() : "no such event \"" + name + "\"";
  };
  EXPECT_EQ(Run("event enemy.kill\nevent enemy.kill 3\n"), 0) << errors();
  // Compared before the refused event below, which the hook would record as a third entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"enemy.kill", "enemy.kill 3"}));
  EXPECT_EQ(Run("event player.fly\n"), 2);
  EXPECT_EQ(FirstLine(), "test.scenario:1: no such event \"player.fly\"");
}

TEST_F(RunnerTest, AnErrorThrownByTheGameEndsTheRunWithItsLine) {
  // The return type is spelled out because a body that only throws would be deduced as void, which
  // does not fit a hook that must yield a string.
  hooks_.event = [](const std::string&, const std::optional<std::string>&) -> std::string {
    throw std::runtime_error("the world broke");
  };
  EXPECT_EQ(Run("frame\nevent enemy.kill\nframe\n"), 2);
  EXPECT_EQ(FirstLine(), "test.scenario:2: the game stopped with an error: the world broke");
}

TEST_F(RunnerTest, StateAndHealthChecks) {
  // The hook hands values over as text, yet numbers are compared with a tolerance: against 59.5,
  // both 59.505 and 59.49 pass while 59.6 fails.
  std::map<std::string, std::string> state = {
      {"gameover", "false"}, {"timeCounter", "59.5"}, {"Enemy", "3"}};
  // Empty stands for a scene without a player, which makes a health check fail with status 1. That
  // differs from an unset health hook, which gives status 2.
  std::optional<double> health;
  // nullopt means that there is no such field, and it ends the run with 2 because the check itself
  // cannot be made. The return type is written out since the two return statements have different
  // types.
  hooks_.state = [&](const std::string& f) -> std::optional<std::string> {
    auto it = state.find(f);
    if (it == state.end()) return std::nullopt;
    return it->second;
  };
  // Captured by reference, so the value assigned further down is seen without installing the hook
  // again.
  hooks_.health = [&] { return health; };
  const Case cases[] = {
      {"expect state gameover false\nexpect state Enemy 3\n", 0, ""},
      {"expect state timeCounter 59.505\nexpect state timeCounter 59.49\n", 0, ""},
      {"expect state timeCounter 59.6\n", 1,
       "test.scenario:1: expected state timeCounter 59.6, saw 59.5"},
      {"expect state gameover true\n", 1,
       "test.scenario:1: expected state gameover true, saw false"},
      {"expect state Nope 1\n", 2, "test.scenario:1: no game state field named \"Nope\""},
      {"expect health 100\n", 1,
       "test.scenario:1: expected health 100, saw: no player in the scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), c.status) << errors();
    EXPECT_EQ(FirstLine(), c.message);
  }
  health = 90;
  EXPECT_EQ(Run("expect health 90\n"), 0) << errors();
  EXPECT_EQ(Run("expect health 80\n"), 1);
  EXPECT_EQ(FirstLine(), "test.scenario:1: expected health 80, saw 90");
}

// Settings at the top of a script must take effect before the first scene starts, which the title
// "Level 3" shows, and must leave no "pref.set" line in the trace.
TEST_F(RunnerTest, TopSettingsActOnTheRunsOwnEngineAndAreNotTraced) {
  std::vector<std::string> calls;
  // The game state is fresh because it belongs to the run's engine, made before the settings.
  hooks_.ads = [&](const std::string& outcome) {
    // Records whether an engine existed at the time of the call. A setting applied too early would
    // be recorded as "no engine: ads fail" and break the comparison below.
    calls.push_back((engine::Engine::CurrentOrNull() ? "ads " : "no engine: ads ") + outcome);
    // Returning false tells the runner that the outcome is unknown, which ends the run with 2.
    return outcome != "close";
  };
  EXPECT_EQ(Run("ads fail\npref TestStartLevel 3\nnet offline\n"
                "expect text TestMenu.title \"Level 3\"\nexpect text TestMenu.netStatus "
                "\"offline\"\nexpect no-trace \"pref.set\"\nads unavailable\n"),
            0)
      << errors();
  // Both calls arrive in script order, the one from the top and the one from the body. This is
  // compared before the next run adds a third entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"ads fail", "ads unavailable"}));
  // The frame in front makes "ads close" an ordinary command of the body rather than a setting at
  // the top.
  EXPECT_EQ(Run("frame\nads close\n"), 2);
  EXPECT_EQ(FirstLine(), "test.scenario:2: the advertising service knows no outcome \"close\"");
}

// Floats have a small tolerance: 0.2505 passes against 0.25 and 0.252 does not. The integer rows
// include the largest signed 32-bit value, which must come back unchanged. A key that was not set
// reads as 0, so "expect pref Other 0" passes, and a failed check adds "(unset)" to tell it from a
// stored 0.
TEST_F(RunnerTest, PrefChecksReadIntegersAndFloats) {
  const Case cases[] = {
      {"pref Volume 0.25\nexpect pref Volume 0.25\nexpect pref Volume 0.2505\n", 0, ""},
      {"pref Volume 0.25\nexpect pref Volume 0.252\n", 1,
       "test.scenario:2: expected pref Volume 0.252, saw 0.25"},
      {"pref Level 2147483647\nexpect pref Level 2147483647\n", 0, ""},
      {"pref Level -4\nexpect pref Level -4\nexpect pref Other 0\n", 0, ""},
      {"pref Level 4\nexpect pref Level 5\n", 1, "test.scenario:2: expected pref Level 5, saw 4"},
      {"expect pref Level 5\n", 1, "test.scenario:1: expected pref Level 5, saw 0 (unset)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), c.status) << errors();
    EXPECT_EQ(FirstLine(), c.message);
  }
}

TEST_F(RunnerTest, DataFolderIsKeptWhenGivenAndFreshOtherwise) {
  EXPECT_EQ(Run("pref TestScore 5\n"), 0) << errors();
  // With no data folder named, the 5 saved by the run before must be gone.
  EXPECT_EQ(Run("expect pref TestScore 0\n"), 0) << errors();

  // From here on both runs share one folder. It does not exist yet, so the first run also has to
  // create it.
  options_.dataDir = dir_ / "data";
  EXPECT_EQ(Run("pref TestScore 5\n"), 0) << errors();
  EXPECT_TRUE(fs::exists(dir_ / "data" / "preferences.json"));
  EXPECT_EQ(Run("expect pref TestScore 5\nexpect text TestMenu.title \"Level 0\"\n"), 0)
      << errors();
}

TEST_F(RunnerTest, SettingsFileInTheDataFolderIsUsed) {
  options_.dataDir = dir_ / "data";
  // Needed because opening an output stream does not create missing folders.
  fs::create_directories(options_.dataDir);
  // The stream is a temporary, closed and flushed at the end of the statement, so the run below
  // reads the complete file.
  std::ofstream(options_.dataDir / "settings.json")
      << R"({"privacyPolicyUrl": "https://own.example/privacy-policy.html"})";
  EXPECT_EQ(Run("tap TestMenu.BtnOpenPage\n"
                "expect trace-line \"url.open https://own.example/privacy-policy.html\"\n"),
            0)
      << errors();
  // Opening truncates the earlier settings. Text that is not JSON must not stop the run: the
  // built-in page address is used again, the status stays 0, and a message names the file. A zero
  // status therefore does not imply empty messages.
  std::ofstream(options_.dataDir / "settings.json") << "{ not json";
  EXPECT_EQ(Run("tap TestMenu.BtnOpenPage\n"
                "expect trace-line \"url.open https://swordplay.example/privacy-policy.html\"\n"),
            0)
      << errors();
  EXPECT_NE(errors().find("settings.json"), std::string::npos) << errors();
}

// The run keeps only the trace lines its checks can still look at: those since the last mark.
TEST_F(RunnerTest, TraceLinesBeforeTheMarkAreNotKept) {
  // 99 is neither expected result, so the checks at the end fail if the hook was not called.
  size_t kept = 99, markAt = 99;
  // The state hook serves as a probe into the engine while the run is in progress. It returns "x"
  // so that "expect state kept x" passes and the run still ends with 0.
  hooks_.state = [&](const std::string&) -> std::optional<std::string> {
    const engine::TraceLog& log = engine::Engine::Current().Log();
    kept = log.Lines().size();
    markAt = log.MarkIndex();
    return "x";
  };
  EXPECT_EQ(Run("tap TestMenu.BtnLog\ntap TestMenu.BtnLog\nwait 1\nmark\ntap TestMenu.BtnLog\n"
                "expect trace-line \"log hello from the test menu\"\nexpect state kept x\n"),
            0)
      << errors();
  // The two earlier log lines are dropped at the mark, so the kept window begins at index 0 and
  // holds the single line logged afterwards.
  EXPECT_EQ(markAt, 0u);
  EXPECT_EQ(kept, 1u);
}

// Each frame lasts 1/60 s. The first tap follows one frame and is stamped 0.017; two more frames
// make 3/60, so the last tap is stamped 0.050. The preference at the top leaves no line.
TEST_F(RunnerTest, TraceFileHoldsEveryLineWithItsTimes) {
  options_.traceFile = (dir_ / "trace.txt").string();
  EXPECT_EQ(Run("pref TestStartLevel 2\ntap TestMenu.BtnLog\nframe 2\ntap TestMenu.BtnShowPanel\n"),
            0)
      << errors();
  EXPECT_EQ(ReadFile(dir_ / "trace.txt"),
            "0.000 0.000 scene.load 0_TestMenu\n"
            "0.017 0.017 audio.play TestMenu.music TestMenu.tracks[0]\n"
            "0.017 0.017 log hello from the test menu\n"
            "0.050 0.050 show TestMenu.panel\n");
  // The runner does not create the missing parent folder, and a trace that cannot be opened makes
  // the run end with 2 although the script is fine.
  options_.traceFile = (dir_ / "no-such-folder" / "trace.txt").string();
  EXPECT_EQ(Run("frame\n"), 2);
}

TEST_F(RunnerTest, SeedDecidesTheRandomNumbers) {
  auto rolls = [&](std::uint32_t seed) {
    options_.seed = seed;
    // Every call writes to the same path, so the contents are returned as a string before the next
    // run replaces them.
    options_.traceFile = (dir_ / "trace.txt").string();
    EXPECT_EQ(Run("tap TestMenu.BtnRoll\ntap TestMenu.BtnRoll\n"), 0) << errors();
    return ReadFile(dir_ / "trace.txt");
  };
  std::string first = rolls(1);
  // Guards the comparison that follows: two empty traces would also be equal.
  EXPECT_NE(first.find("rolled"), std::string::npos);
  EXPECT_EQ(rolls(1), first);
  EXPECT_NE(rolls(2), first);
}

// Calls RunScenario, which loads the script from a path, so Run's reset does not apply and errors_
// is emptied by hand between calls. The messages here start with the script's path.
TEST_F(RunnerTest, ScriptFilesThatCannotBeRead) {
  options_.script = dir_ / "missing.scenario";
  EXPECT_EQ(RunScenario(options_, hooks_, errors_), 2);
  EXPECT_EQ(FirstLine(), options_.script.string() + ": cannot read the script: no such file");
  errors_.str("");
  options_.script = dir_;
  EXPECT_EQ(RunScenario(options_, hooks_, errors_), 2);
  EXPECT_EQ(FirstLine(), dir_.string() + ": cannot read the script: not a regular file");

  options_.script = dir_ / "ok.scenario";
  // A UTF-8 byte order mark and Windows line ends must both be ignored, or "frame" would be an
  // unknown command and the scene name would carry a stray carriage return. The mark is a literal
  // of its own because the "f" of "frame" is a hex digit and would otherwise be read as part of
  // the last escape.
  std::ofstream(options_.script) << "\xEF\xBB\xBF"
                                 << "frame\r\nexpect scene 0_TestMenu\r\n";
  errors_.str("");
  EXPECT_EQ(RunScenario(options_, hooks_, errors_), 0) << errors();
}

}  // namespace
}  // namespace app
