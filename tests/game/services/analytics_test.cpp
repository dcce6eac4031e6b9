// The game's analytics operations: the exact identifier of every design event of the
// vocabulary, the value text, the level operations' two events in order, the ad events and the
// session, as the analytics stand-in records them (trace and analytics.jsonl).

#include "game/services/Analytics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/services/AnalyticsEvents.h"

namespace game {
namespace {

// Checks the analytics operations where a sent event shows up: in the engine's log, and in
// analytics.jsonl in the engine's data folder. AnalyticsTest owns a fresh engine for each test,
// and the static Analytics calls, which are handed no engine, leave their marks in that one. Two
// of the parameterised suites build on this fixture and bring rows of expected texts, while
// ValueTexts needs no engine because ValueText only returns a string. Trace keeps the order of the
// log and Recorded that of the file, so comparing a whole trace also catches missing, extra or
// swapped events.
class AnalyticsTest : public ::testing::Test {
 protected:
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    for (const auto& l : engine.Log().Lines()) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test. Other log lines are dropped, which lets the tests compare the whole result.
      if (l.kind.rfind("analytics.", 0) == 0) lines.push_back(l.Text());
    }
    return lines;
  }
  std::vector<nlohmann::json> Recorded() {
    std::vector<nlohmann::json> events;
    std::ifstream in(engine.DataDir() / "analytics.jsonl");
    // Each line is parsed by itself, because the file is a run of JSON objects and not one JSON
    // document. A malformed or blank line makes parse throw and fails the test; a missing file
    // gives an empty list. The engine is still alive here, so an event has to be on disk when its
    // call returns.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  engine::Engine engine;
};

// The name becomes part of the test's name, so it must be unique in the table and use only letters
// and digits.
struct Row {
  const char* name;
  events::DesignEvent event;
  const char* identifier;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row.
// Without it a failure would print the row as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.identifier; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class Vocabulary : public AnalyticsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(Vocabulary, SendsTheExactIdentifier) {
  const Row& r = GetParam();
  // The value 1 sent here is the ":1" that ends each identifier in the table, so the two must
  // change together.
  Analytics::LogEvent(r.event, 1);
  EXPECT_EQ(Trace(), std::vector<std::string>{std::string("analytics.design ") + r.identifier});
  auto events = Recorded();
  // ASSERT stops the test here, since indexing an empty vector below would be undefined behaviour.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "design");
  EXPECT_EQ(events[0]["id"], r.identifier);
}

// The identifiers are written out in full instead of being built from the constants, so a changed
// constant fails its row. The comparison is exact, case included: GamePlay and Gameplay are
// different categories.
INSTANTIATE_TEST_SUITE_P(
    Analytics, Vocabulary,
    ::testing::Values(
        Row{"PlayButtonClicked", events::kPlayButtonClicked, "MainMenu:PlayButtonClicked:1"},
        Row{"MainMenuRateUs", events::kMainMenuRateUs, "MainMenu:RateUs:1"},
        Row{"MainMenuQuitGame", events::kMainMenuQuitGame, "MainMenu:QuitGame:1"},
        Row{"LevelsSelectionQuitGame", events::kLevelsSelectionQuitGame,
            "LevelsSelection:QuitGame:1"},
        Row{"Pause", events::kPause, "GamePlay:Pause:1"},
        Row{"Resume", events::kResume, "GamePlay:Resume:1"},
        Row{"GameplayRateUs", events::kGameplayRateUs, "Gameplay:RateUs:1"},
        Row{"RewardGiven", events::kRewardGiven, "Gamplay:RewardGiven:1"},
        Row{"RewardFailed", events::kRewardFailed, "Gamplay:RewardFailed:1"},
        Row{"RewardHealthGiven", events::kRewardHealthGiven, "Gamplay:RewardHealthGiven:1"},
        Row{"RewardHealthFailed", events::kRewardHealthFailed, "Gamplay:RewardHealthFailed:1"},
        Row{"GamePlayQuitGame", events::kGamePlayQuitGame, "GamePlay:QuitGame:1"},
        Row{"MovedToMainMenuFromGameplay", events::kMovedToMainMenuFromGameplay,
            "GamePlay:MovedToMainMenuFromGameplay:1"},
        Row{"LevelStart", events::kLevelStart, "LevelStart:levelNumber:1"},
        Row{"LevelComplete", events::kLevelComplete, "LevelComplete:levelNumber:1"},
        Row{"LevelFail", events::kLevelFail, "LevelFail:levelNumber:1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Value {
  const char* name;
  float value;
  const char* text;
};

void PrintTo(const Value& v, std::ostream* os) { *os << v.text; }

class ValueTexts : public ::testing::TestWithParam<Value> {};

TEST_P(ValueTexts, AreTheShortestDecimalOfTheFloat) {
  // The text is the shortest that still reads back as the same float. 0.1f really holds about
  // 0.10000000149, yet "0.1" is enough to identify it.
  EXPECT_EQ(Analytics::ValueText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Analytics, ValueTexts,
                         ::testing::Values(Value{"One", 1.0f, "1"}, Value{"Seven", 7.0f, "7"},
                                           Value{"Ten", 10.0f, "10"}, Value{"Zero", 0.0f, "0"},
                                           Value{"Half", 0.5f, "0.5"}, Value{"Tenth", 0.1f, "0.1"},
                                           Value{"Negative", -2.0f, "-2"},
                                           // Large whole numbers without an exponent.
                                           Value{"TenBillion", 1e10f, "10000000000"},
                                           // Past 2^24 the float holds the nearest even number.
                                           Value{"Past2To24", 16777217.0f, "16777216"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, LogEventJoinsCategoryNameAndValue) {
  Analytics::LogEvent("LevelStart", "levelNumber", 7);
  // Neither name is in the vocabulary, so this overload has to join whatever texts it gets. 0.25
  // is exact in binary and shows that a fraction passes through whole.
  Analytics::LogEvent("A", "B", 0.25f);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"analytics.design LevelStart:levelNumber:7",
                                               "analytics.design A:B:0.25"}));
}

struct LevelOp {
  const char* name;
  // A plain function pointer is enough because the level operations are static members.
  void (*op)(int);
  const char* progression;
  const char* design;
};

void PrintTo(const LevelOp& l, std::ostream* os) { *os << l.name; }

class LevelOperations : public AnalyticsTest, public ::testing::WithParamInterface<LevelOp> {};

TEST_P(LevelOperations, SendTheProgressionThenTheDesignEvent) {
  const LevelOp& l = GetParam();
  l.op(3);
  // The order is part of the check: the progression line must come before the design line.
  EXPECT_EQ(Trace(), (std::vector<std::string>{l.progression, l.design}));
  auto events = Recorded();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["event"], "progression");
  EXPECT_EQ(events[0]["progression01"], "GamePlay");
  EXPECT_EQ(events[0]["progression02"], "Level");
  // The level number is a JSON number in the file, while both trace lines carry it as text.
  EXPECT_EQ(events[0]["score"], 3);
  EXPECT_EQ(events[1]["event"], "design");
}

// The rows share the level 3 passed in the test body, so each expected text ends in 3.
INSTANTIATE_TEST_SUITE_P(Analytics, LevelOperations,
                         ::testing::Values(LevelOp{"Start", &Analytics::LogLevelStart,
                                                   "analytics.progression start GamePlay Level 3",
                                                   "analytics.design LevelStart:levelNumber:3"},
                                           LevelOp{
                                               "Complete", &Analytics::LogLevelComplete,
                                               "analytics.progression complete GamePlay Level 3",
                                               "analytics.design LevelComplete:levelNumber:3"},
                                           LevelOp{"Fail", &Analytics::LogLevelFail,
                                                   "analytics.progression fail GamePlay Level 3",
                                                   "analytics.design LevelFail:levelNumber:3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, ScreenAdAndSessionEvents) {
  Analytics::LogScreen("Menu");
  Analytics::rewardedVideoFailed("Gameplay", 2);
  Analytics::rewardGivenToUser("Gameplay", 5);
  Analytics::GameOver();
  Analytics::initialize(1);
  // The 1 given to initialize does not appear in its trace line.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"analytics.design screenName:Menu",
                                               "analytics.ad failed rewardedvideo Gameplay 2",
                                               "analytics.ad reward rewardedvideo Gameplay 5",
                                               "analytics.end", "analytics.init"}));
  auto events = Recorded();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1]["action"], "failed");
  EXPECT_EQ(events[1]["adType"], "rewardedvideo");
  EXPECT_EQ(events[1]["adNetwork"], "Gameplay");
  // The number of the ad call is stored as text, so 2 is compared as "2"; the first argument lands
  // in adNetwork.
  EXPECT_EQ(events[1]["placement"], "2");
  EXPECT_EQ(events[3]["event"], "end");
  EXPECT_EQ(events[4]["event"], "init");
}

}  // namespace
}  // namespace game
