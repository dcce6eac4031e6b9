/*
 * Checks what surrounds the playing window without opening one: how the environment decides the
 * player's data folder, how the command line becomes PlayOptions, and which screenshot names a
 * script may use. The command-line tests go through the function registered with SetPlayFunction,
 * which outlives a single test, so each sets it before running a command. The last test runs a
 * script with default hooks to show that screenshot steps do no harm there.
 */
#include "app/play_command.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "app/runner.h"
#include "app/script.h"
#include "scenes/engine_test_scenes.h"

namespace app {
namespace {

struct FolderCase {
  const char* name;
  std::map<std::string, std::string> env;
  const char* folder;  // "" for none
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PlayerDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PlayerDataFolderTest, FollowsTheEnvironment) {
  const FolderCase& c = GetParam();
  // Answers like getenv: null for a variable that is not set, which the cases keep apart from one
  // set to an empty string. The pointer refers into the case's own map, which outlives the call.
  auto env = [&](const char* name) -> const char* {
    auto it = c.env.find(name);
    return it == c.env.end() ? nullptr : it->second.c_str();
  };
  std::optional<std::filesystem::path> got = PlayerDataFolder(env);
  if (*c.folder == '\0') {
    EXPECT_FALSE(got.has_value());
  } else {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->string(), c.folder);
  }
}

// SWORDPLAY_DATA is taken as it stands, while the two fallbacks get a subfolder: /x becomes
// /x/swordplay and /h becomes /h/.local/share/swordplay. An empty or relative value passes the
// choice on to the next variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataFolderTest,
    ::testing::Values(
        FolderCase{"OwnVariableFirst",
                   {{"SWORDPLAY_DATA", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
                   "/d"},
        FolderCase{"XdgNext", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/swordplay"},
        FolderCase{"HomeLast", {{"HOME", "/h"}}, "/h/.local/share/swordplay"},
        FolderCase{"EmptyCountsAsUnset",
                   {{"SWORDPLAY_DATA", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
                   "/h/.local/share/swordplay"},
        FolderCase{"RelativeXdgIgnored",
                   {{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/h"}},
                   "/h/.local/share/swordplay"},
        FolderCase{"NoHomeNoFolder", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayCommandTest, WithoutTheWindowPartSaysSoAndExitsTwo) {
  // A null function stands for a build without the window, whatever was registered before.
  SetPlayFunction(nullptr);
  const char* argv[] = {"swordplay", "play", "--mute"};
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLine(3, argv, out, errors), 2);
  EXPECT_NE(errors.str().find("not part of this build"), std::string::npos) << errors.str();
}

TEST(PlayCommandTest, HandsItsOptionsToTheWindow) {
  PlayOptions seen;
  // The function writes to the local `seen` by reference, so it must be unregistered before this
  // test returns.
  SetPlayFunction([&](const PlayOptions& o, std::ostream&) {
    seen = o;
    return 0;
  });
  // Ten entries with the program name, matching the count passed to RunCommandLine.
  const char* argv[] = {"swordplay", "play",      "--script", "s.scenario", "--screenshots",
                        "shots",     "--unpaced", "--mute",   "--seed",     "7"};
  std::ostringstream out, errors;
  EXPECT_EQ(RunCommandLine(10, argv, out, errors), 0) << errors.str();
  SetPlayFunction(nullptr);
  EXPECT_EQ(seen.script, "s.scenario");
  EXPECT_EQ(seen.screenshots, "shots");
  EXPECT_TRUE(seen.unpaced);
  EXPECT_TRUE(seen.mute);
  EXPECT_EQ(seen.seed, 7u);
  // A script plays on a fresh temporary folder, as `swordplay run` does.
  EXPECT_TRUE(seen.dataDir.empty());
}

struct NameCase {
  const char* line;
  bool ok;
};

class ScreenshotNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ScreenshotNameTest, OnlyPlainFileNames) {
  ParseResult r = ParseScript(GetParam().line);
  EXPECT_EQ(r.Ok(), GetParam().ok) << GetParam().line << ": " << r.error;
}

// Quotes let a name contain spaces; without them "a b" counts as two arguments and is refused.
// Separators, a leading dot and an empty name are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotNameTest,
    ::testing::Values(NameCase{"screenshot menu", true},
                      NameCase{"screenshot \"level 1 card\"", true},
                      NameCase{"screenshot a-b_c.2", true}, NameCase{"screenshot ../escape", false},
                      NameCase{"screenshot /tmp/x", false}, NameCase{"screenshot sub/dir", false},
                      NameCase{"screenshot .hidden", false}, NameCase{"screenshot \"\"", false},
                      NameCase{"screenshot", false}, NameCase{"screenshot a b", false}));

TEST(ScreenshotHeadlessTest, DoesNothing) {
  RunOptions options;
  options.buildList = scenes::MakeEngineTestBuildList;
  // The hooks stay at their defaults, so no screenshot handler is supplied, yet both steps around
  // the frame must pass without a message.
  RunnerHooks hooks;
  std::ostringstream errors;
  EXPECT_EQ(
      RunScenarioText("s", "screenshot first\nframe\nscreenshot second\n", options, hooks, errors),
      kRunPassed)
      << errors.str();
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace app
