// The scenario runner as an outside script author meets it: the `swordplay run` binary on the
// game's own scenes, its exit statuses and messages, the trace it writes and its options.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/promo_server.h"
#include "tests/support/run_program.h"

namespace app {
namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;
using Result = testing_support::ProgramResult;

// Starts the built program as a child process on short scripts and compares its exit status, its
// output streams and the files it leaves. ContractTest gives a test its temporary folder; Run puts
// the script there and hands over to RunArgs, which starts the program in that folder, so relative
// names in the options land there too. Outcomes that one run can show sit in the kStatusCases
// table, played by StatusTest; the tests after it compare several runs or read a trace. Lines cuts
// a trace into lines for them, and a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's folder. Within
// one test the folder stays between runs: a second Run overwrites s.scenario, but a trace or data
// folder left by the first is still there.
class ContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string and
    // is read back afterwards to learn the folder's name.
    std::string pattern = (fs::temp_directory_path() / "runner-contract-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes `script` to s.scenario in the test folder and runs `swordplay run s.scenario ARGS`
  // there, with `env` (NAME=VALUE ...) added to the environment.
  Result Run(const std::string& script, const std::string& args = "", const std::string& env = "") {
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before the program starts to read it.
    std::ofstream(dir_ / "s.scenario", std::ios::binary) << script;
    return RunArgs("run s.scenario " + args, env);
  }
  Result RunArgs(const std::string& args, const std::string& env = "") {
    return testing_support::RunProgram(SWORDPLAY_BINARY, dir_, args, env);
  }

  fs::path dir_;
};

// From the main menu into level 3, unlocked, with the privacy notice accepted.
const std::string kIntoLevel3 =
    "pref Policy 1\npref Level 10\ncall MainMenu.BtnPlay\nwait 2\n"
    "call LevelSelection.BtnStart 3\nwait 3\nexpect scene 2_Gameplay\n";

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores. The script is a std::string because some rows join kIntoLevel3
// with more lines.
struct StatusCase {
  const char* name;
  std::string script;
  int status;
  const char* message;  // the first line on standard error
};

// Found by GoogleTest through the argument's namespace. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// ContractTest is already a Test, so just the parameter interface is added; TestWithParam would
// bring in a second Test base.
class StatusTest : public ContractTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, ExitStatusAndMessage) {
  const StatusCase& c = GetParam();
  Result r = Run(c.script);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.FirstError(), c.message);
  // The trace went nowhere: nothing on standard output.
  EXPECT_EQ(r.out, "");
}

const StatusCase kStatusCases[] = {
    // A failed expectation: status 1 at the first one, with its line.
    {"FailedCheck", "frame\nexpect scene 2_Gameplay\nexpect scene X\n", 1,
     "s.scenario:2: expected scene \"2_Gameplay\", saw \"0_MainMenu\""},
    {"FailedCheckBeforeACommandThatCannotAct", "expect scene X\ntap Nope\n", 1,
     "s.scenario:1: expected scene \"X\", saw \"0_MainMenu\""},
    {"ActiveOnNoObject", "expect active Nope\n", 1,
     "s.scenario:1: expected Nope active, saw: no object named Nope"},
    {"TextOnNoObject", "expect text Nope \"a b\"\n", 1,
     "s.scenario:1: expected text \"a b\" on Nope, saw: no object named Nope"},
    {"PlayingOnNoObject", "expect playing Nope\n", 1,
     "s.scenario:1: expected Nope playing, saw: no object named Nope"},
    {"PositionOnNoObject", "expect position Nope 0 0 0\n", 1,
     "s.scenario:1: expected position of Nope 0 0 0, saw: no object named Nope"},
    {"ExistsOnNoObject", "expect exists Nope\n", 1,
     "s.scenario:1: expected an object named Nope, saw none"},
    {"ATraceLineIsWholeAfterItsTimes", "tap MainMenu.BtnDecline\nexpect trace-line \"hide\"\n", 1,
     "s.scenario:2: expected the trace line \"hide\", saw none since the mark"},
    {"MarkStartsAnEmptyWindow", "expect trace \"scene.load\"\nmark\nexpect trace \"scene.load\"\n",
     1, "s.scenario:3: expected a trace line containing \"scene.load\", saw none since the mark"},
    {"NoTraceSeesTheStart", "expect no-trace \"0_MainMenu\"\n", 1,
     "s.scenario:1: expected no trace line containing \"0_MainMenu\", saw \"scene.load "
     "0_MainMenu\""},
    {"TopSettingsAreNotTracedButLaterOnesAct", "pref Level 3\nexpect pref Level 4\n", 1,
     "s.scenario:2: expected pref Level 4, saw 3"},
    {"ACheckAfterAQuitCanFail", "quit\nexpect scene 1_LevelSelection\n", 1,
     "s.scenario:2: expected scene \"1_LevelSelection\", saw \"0_MainMenu\""},
    {"HealthOutsideALevel", "expect health 100\n", 1,
     "s.scenario:1: expected health 100, saw: no player in the scene"},

    // A bad script: status 2 with its line and why; nothing of it runs.
    {"UnknownCommand", "frame\njump\n", 2, "s.scenario:2: unknown command \"jump\""},
    {"ParsedBeforeAnythingRuns", "pref Policy 1\nexpect scene X\nframe x\n", 2,
     "s.scenario:3: \"x\" is not an integer (usage: frame [N])"},
    {"QuoteNotClosed", "frame\nexpect text MainMenu.BtnPlay \"Play\n", 2,
     "s.scenario:2: a quoted word is not closed"},
    {"UnknownCheck", "expect visible MainMenu.BtnPlay\n", 2,
     "s.scenario:1: unknown \"expect\" form \"visible\" (one of: scene, active, inactive, "
     "exists, missing, count, pref, timescale, paused, text, fill, sprite, volume, playing, "
     "silent, muted, clip, state, health, interactable, scale, position, rotation, alpha, "
     "blocking, scrollbar, trace, trace-line, no-trace, hit, near, far)"},
    {"UnknownAdsOutcome", "ads later\n", 2,
     "s.scenario:1: \"later\" is not an outcome (usage: ads reward|unavailable|fail|close)"},

    // A command that cannot act: status 2 with its line and why.
    {"TapNoObject", "frame\ntap Nope\n", 2, "s.scenario:2: no object named Nope"},
    {"TapInactiveObject", "tap MainMenu.setting\n", 2,
     "s.scenario:1: the object MainMenu.setting is not active"},
    {"TapNoButton", "tap AudioSource\n", 2, "s.scenario:1: the object AudioSource has no button"},
    {"CallNoBehaviour", "call GamePlayScript.BtnResume\n", 2,
     "s.scenario:1: no live behaviour GamePlayScript in the loaded scenes"},
    {"CallNoOperation", "call MainMenu.Fly\n", 2,
     "s.scenario:1: MainMenu publishes no operation Fly"},
    {"EventOutsideALevel", "event enemy.kill\n", 2,
     "s.scenario:1: enemy.kill: not in the gameplay scene 2_Gameplay (the active scene is "
     "0_MainMenu)"},
    {"UnknownEvent", kIntoLevel3 + "event enemy.dance\n", 2,
     "s.scenario:8: unknown event \"enemy.dance\""},
    {"NoLiveEnemyLeft", kIntoLevel3 + "event enemy.kill-all\nevent enemy.hit\n", 2,
     "s.scenario:9: enemy.hit: no live enemy left in level 3 (every enemy is defeated or not on "
     "the field)"},
    {"GotoNoObject", kIntoLevel3 + "event player.goto Nope\n", 2,
     "s.scenario:8: player.goto: no object named \"Nope\""},
    {"NoStateField", "expect state Gold 3\n", 2,
     "s.scenario:1: no game state field named \"Gold\""},

    // The live world's commands.
    {"MoveNeedsALiveWorld", "move 0 1\n", 2,
     "s.scenario:1: move needs a live world (put `world live` at the top of the script)"},
    {"MoveOutsideItsRange", "world live\nmove 0 1.5\n", 2,
     "s.scenario:2: \"1.5\" is outside -1 .. 1 (usage: move X Y)"},
    {"UnknownWorld", "world paused\n", 2,
     "s.scenario:1: \"paused\" is neither live nor scripted (usage: world live|scripted)"},
    {"MountOutOfReach", "world live\n" + kIntoLevel3 + "event horse.mount\n", 2,
     "s.scenario:9: horse.mount: the horse is 4.0 m away (mounting needs it within 3 m)"},
    {"NearOnNoObject", "expect near Nope AudioSource 1\n", 1,
     "s.scenario:1: expected Nope and AudioSource at most 1 m apart, saw: no object named Nope"},
    {"FarTooClose", "expect far AudioSource AudioSource 0.5\n", 1,
     "s.scenario:1: expected AudioSource and AudioSource more than 0.5 m apart, saw 0 m"},

    // After a quit only checks (and marks) may follow.
    {"FrameAfterQuit", "quit\nexpect trace-line \"quit\"\nmark\nframe\n", 2,
     "s.scenario:4: the application has quit: only checks may follow"},
    {"SettingAfterQuit", "quit\npref Level 3\n", 2,
     "s.scenario:2: the application has quit: only checks may follow"},
    {"QuitAfterQuit", "quit\nquit\n", 2,
     "s.scenario:2: the application has quit: only checks may follow"},
    {"TapAfterTheGameQuits",
     "pref Policy 1\ntap MainMenu.BtnExit\ntap MainMenu.BtnYes\nwait 5\nexpect trace-line "
     "\"quit\"\ntap MainMenu.BtnPlay\n",
     2, "s.scenario:6: the application has quit: only checks may follow"},
    {"KeyAfterTheGameQuits",
     "pref Policy 1\ntap MainMenu.BtnExit\ntap MainMenu.BtnYes\nframe\nkey Escape\n", 2,
     "s.scenario:5: the application has quit: only checks may follow"},
};

INSTANTIATE_TEST_SUITE_P(Contract, StatusTest, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) {
                           // Gives names such as
                           // Contract/StatusTest.ExitStatusAndMessage/FailedCheck in place of a
                           // running index, which would shift when a row is inserted.
                           return std::string(info.param.name);
                         });

// Status 2 also covers a run refused for its arguments: an unreadable script, a missing or extra
// argument, a bad seed, an unknown option, or a trace file that cannot be opened.
TEST_F(ContractTest, ScriptsAndArgumentsThatCannotBeUsed) {
  Result r = RunArgs("run missing.scenario");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.FirstError(), "missing.scenario: cannot read the script: no such file");
  std::ofstream(dir_ / "ok.scenario") << "frame\n";
  for (const char* args :
       {"run", "run ok.scenario --seed x", "run ok.scenario --seed -1", "run ok.scenario --bogus",
        "run ok.scenario extra", "run ok.scenario --trace no-such-folder/t.txt"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunArgs(args).status, 2);
  }
}

// Every trace line: "<scaled> <real> <kind> <details>", three decimals.
const std::regex kTraceLine(R"(^\d+\.\d{3} \d+\.\d{3} [a-z.]+( .*)?$)");

// A frame lasts a sixtieth of a second, so the tap after the first one is at 0.017, and the 60
// frames of `wait 1` lead to 1.017.
TEST_F(ContractTest, TraceFileHoldsTheTimesOfEachEffect) {
  Result r = Run("pref Policy 1\npref Level 10\ntap MainMenu.BtnPlay\nwait 1\nframe\n",
                 "--trace trace.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(ReadFile(dir_ / "trace.txt"));
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, kTraceLine)) << line;
  // The load of build index 0 comes before the first frame, with the menu's start-up in it; its
  // first frame ran before the tap, whose effects carry the times of that frame; the report of
  // Play comes 60 frames later.
  EXPECT_EQ(lines.front(), "0.000 0.000 scene.load 0_MainMenu");
  // Read again as one string, since the needles below end in a newline: that pins the end of the
  // line, so `PlayButtonClicked:1` is not satisfied by a line ending in 10.
  const std::string trace = ReadFile(dir_ / "trace.txt");
  EXPECT_NE(trace.find("0.000 0.000 audio.play AudioSource AudioSource\n"), std::string::npos);
  EXPECT_NE(trace.find("0.017 0.017 show MainMenu.loading\n"), std::string::npos);
  EXPECT_NE(trace.find("1.017 1.017 analytics.design MainMenu:PlayButtonClicked:1\n"),
            std::string::npos);
  // The settings at the top are not traced.
  EXPECT_EQ(trace.find("pref.set Policy"), std::string::npos);
  EXPECT_EQ(trace.find("pref.set Level 10"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

// Pausing and resuming each leave a `timescale` line. The first number on the two lines must be
// equal, and the second must differ by the one second waited in between.
TEST_F(ContractTest, ScaledTimeStandsWhileRealTimeRuns) {
  Result r = Run(kIntoLevel3 + "tap GamePlayScript.pause\nwait 1\ntap GamePlayScript.BtnResume\n",
                 "--trace trace.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string pausedAt, resumedAt;
  for (const std::string& line : Lines(ReadFile(dir_ / "trace.txt"))) {
    // A later match replaces an earlier one, so the last pause and the last resume are compared.
    if (line.ends_with(" timescale 0")) pausedAt = line;
    if (line.ends_with(" timescale 1")) resumedAt = line;
  }
  ASSERT_FALSE(pausedAt.empty());
  ASSERT_FALSE(resumedAt.empty());
  // std::stod stops at the first space, so the whole line yields its scaled time; cutting after
  // that space yields the real time.
  double scaled0 = std::stod(pausedAt), scaled1 = std::stod(resumedAt);
  double real0 = std::stod(pausedAt.substr(pausedAt.find(' ') + 1));
  double real1 = std::stod(resumedAt.substr(resumedAt.find(' ') + 1));
  EXPECT_EQ(scaled1, scaled0) << pausedAt << " / " << resumedAt;
  EXPECT_NEAR(real1 - real0, 1.0, 0.0005) << pausedAt << " / " << resumedAt;
}

// A failed check must not cost the trace: the run ends with 1, yet standard output holds the lines
// from the first scene load on. A message mixed in among them would not match the pattern.
TEST_F(ContractTest, TraceToStandardOutputAndMessagesToStandardError) {
  Result r = Run("frame\nexpect scene 1_LevelSelection\n", "--trace -");
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, kTraceLine)) << line;
  EXPECT_EQ(lines.front(), "0.000 0.000 scene.load 0_MainMenu");
  EXPECT_EQ(r.FirstError(),
            "s.scenario:2: expected scene \"1_LevelSelection\", saw \"0_MainMenu\"");
}

// Both taps follow the first frame, at 0.017. The quit they raise is carried out at the end of the
// next frame, 2 / 60 = 0.033, so the wait of 10 seconds is cut after one frame and nothing is
// traced behind it.
TEST_F(ContractTest, AQuitRaisedByTheGameEndsTheTraceAtTheEndOfThatFrame) {
  Result r = Run("pref Policy 1\ntap MainMenu.BtnExit\ntap MainMenu.BtnYes\nwait 10\n",
                 "--trace trace.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(ReadFile(dir_ / "trace.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "0.033 0.033 quit");
}

// The same `restart` script passes on the kept folder and fails at its first line without one,
// which shows that its values come from the stored preferences and not from defaults. Music was
// stored by a setting at the top of the first script, Policy by the accept button.
TEST_F(ContractTest, DataFolderIsKeptWhenGivenAndFreshOtherwise) {
  ASSERT_EQ(Run("pref Music 1\ntap MainMenu.BtnAccept\n", "--data data").status, 0);
  const std::string restart =
      "expect pref Policy 1\nexpect pref Music 1\nexpect inactive MainMenu.policy\n"
      "expect volume AudioSource 0\n";
  Result again = Run(restart, "--data data");
  EXPECT_EQ(again.status, 0) << again.err;
  Result fresh = Run(restart);
  EXPECT_EQ(fresh.status, 1);
  EXPECT_EQ(fresh.FirstError(), "s.scenario:1: expected pref Policy 1, saw 0 (unset)");
  // A folder that does not exist yet is a fresh installation.
  Result created = Run("expect active MainMenu.policy\nexpect pref Policy 0\n", "--data new/d");
  EXPECT_EQ(created.status, 0) << created.err;
  EXPECT_TRUE(fs::is_directory(dir_ / "new" / "d"));
}

TEST_F(ContractTest, SeedDecidesTheRandomChoices) {
  // The weapon-hit sound picks one of its clips at random on every hit.
  std::string script = kIntoLevel3;
  for (int i = 0; i < 8; ++i) script += "event enemy.hit\n";
  auto hits = [&](int seed) {
    Result r = Run(script, "--trace - --seed " + std::to_string(seed));
    EXPECT_EQ(r.status, 0) << r.err;
    std::string picked;
    for (const std::string& line : Lines(r.out)) {
      if (line.find("audio.play MeleeController.hitAudio") != std::string::npos) {
        // Keeps the last word, the clip, and drops the times, so the comparison is about the
        // choices alone.
        picked += line.substr(line.rfind(' ')) + "\n";
      }
    }
    // Two empty strings would be equal too, so a run without a hit sound must fail here.
    EXPECT_NE(picked, "");
    return picked;
  };
  const std::string first = hits(1);
  EXPECT_EQ(hits(1), first);
  // Two seeds may happen to pick alike, so it is enough that the four results are not all the
  // same.
  std::set<std::string> seen = {first, hits(2), hits(3), hits(4)};
  EXPECT_GT(seen.size(), 1u);
}

// In a live world the enemies' cooldowns draw from the seeded random numbers: one script and one
// seed give one trace, byte for byte.
TEST_F(ContractTest, ALiveWorldGivesOneTracePerSeed) {
  // `world live` stands in front of kIntoLevel3 because the runner wants it at the top of the
  // script. The 12 seconds give the enemies time to strike, which the search for their sound
  // confirms.
  std::string script = "world live\n" + kIntoLevel3 + "event arena.enter\nmove 0 0.2\nwait 12\n";
  auto trace = [&](int seed) {
    Result r = Run(script, "--trace - --seed " + std::to_string(seed));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("EnemySoundHandler.clips[0]"), std::string::npos);  // they fought
    return r.out;
  };
  const std::string first = trace(7);
  EXPECT_EQ(trace(7), first);
  std::set<std::string> seen = {first, trace(8), trace(9)};
  EXPECT_GT(seen.size(), 1u);
}

// A loopback answer is seen within a frame or two of its request: the icon list is asked for in
// the first frame, and the icons are placed before the third has ended.
TEST_F(ContractTest, ALoopbackAnswerIsSeenWithinAFrameOrTwo) {
  const fs::path folder = dir_ / "promo";
  ASSERT_TRUE(WriteSamplePromoFolder(folder.string()));
  PromoServer server(folder.string());
  std::string error;
  ASSERT_TRUE(server.Start(0, &error)) << error;
  const std::string env = "SWORDPLAY_PROMO_LIST_URL=" + server.ListUrl();
  // The panel starts closed; "More games" opens it once records have come.
  Result r = Run(
      "frame 2\ntap ServerIconAD.moreGamesButton\nexpect active ServerIconAD.AdsPanel\n"
      "expect active ServerIconAD.iconsPlacements[0]\n",
      "", env);
  EXPECT_EQ(r.status, 0) << r.err;
  // Offline, nothing is asked for.
  r = Run("net offline\nframe 2\nexpect inactive ServerIconAD.iconsPlacements[0]\n", "", env);
  EXPECT_EQ(r.status, 0) << r.err;
  server.Stop();
}

// A server that takes the connection and never answers slows the frames down without stopping
// the run.
TEST_F(ContractTest, ASilentServerSlowsTheRunWithoutStoppingIt) {
  // The socket listens but accept is not called. The kernel completes the connection by itself, so
  // the client gets connected and then waits for an answer that does not come.
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so parallel test runs do not collide; getsockname
  // below tells which one it was.
  addr.sin_port = 0;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(listener, 16), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const std::string env =
      "SWORDPLAY_PROMO_LIST_URL=http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/list";
  // Status 0 shows that the ten frames ended although no answer came; the icon place stays
  // inactive because there is no list to fill it from.
  Result r = Run("frame 10\nexpect inactive ServerIconAD.iconsPlacements[0]\n", "", env);
  EXPECT_EQ(r.status, 0) << r.err;
  ::close(listener);
}

}  // namespace
}  // namespace app
