// The analytics stand-in: one JSON line per event in analytics.jsonl of the data folder, with the
// times of play, and one trace line; a file it cannot write never stops the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/AnalyticsService.h"
#include "tests/support/data_folder.h"

namespace platform {
namespace {

// Sends events through the static analytics service and reads them back from analytics.jsonl.
// Recorded takes a folder instead of an engine, so a test can read the file after its engines are
// gone. The service is handed no engine, so the two runs of one test sit in separate blocks and
// their engines never overlap.
std::vector<nlohmann::json> Recorded(const std::filesystem::path& dir) {
  std::vector<nlohmann::json> events;
  std::ifstream in(dir / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

TEST(AnalyticsService, AppendsOneLinePerEventAcrossRuns) {
  // Declared before the engines, so the folder outlives both runs.
  testing_support::DataFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::filesystem::path& dir = folder.Path();
  {
    engine::Engine first(engine::EngineConfig{dir});
    // Moves real time to 0.5 s, the time expected in the first event.
    first.Step(0.5);
    AnalyticsService::DesignEvent("MainMenu:PlayButtonClicked:1");
    AnalyticsService::ProgressionEvent(AnalyticsService::Progression::Complete, "GamePlay", "Level",
                                       4);
    EXPECT_EQ(first.Log().Lines().back().Text(), "analytics.progression complete GamePlay Level 4");
  }
  {
    // Opens the same folder again. Its two events must follow the first run's two, giving four
    // lines; truncating the file would leave two.
    engine::Engine second(engine::EngineConfig{dir});
    AnalyticsService::AdEvent(AnalyticsService::AdAction::RewardReceived,
                              AnalyticsService::AdType::RewardedVideo, "Gameplay", "1");
    AnalyticsService::EndSession();
  }
  auto events = Recorded(dir);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["event"], "design");
  EXPECT_EQ(events[0]["id"], "MainMenu:PlayButtonClicked:1");
  EXPECT_DOUBLE_EQ(events[0]["realTime"].get<double>(), 0.5);
  EXPECT_EQ(events[1]["status"], "complete");
  EXPECT_EQ(events[1]["score"], 4);
  EXPECT_EQ(events[2]["action"], "reward");
  EXPECT_EQ(events[3]["event"], "end");
}

TEST(AnalyticsService, TextsThatAreNotUtf8AreKept) {
  engine::Engine engine;
  // The byte 0xff never occurs in valid UTF-8, and the JSON library's default output throws on it.
  // The file must still get one parsable line, while the trace keeps the raw byte.
  AnalyticsService::DesignEvent("Bad:\xff:1");
  auto events = Recorded(engine.DataDir());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(engine.Log().Lines().back().Text(), "analytics.design Bad:\xff:1");
}

TEST(AnalyticsService, AnUnwritableFileCostsOnlyTheFile) {
  engine::Engine engine;
  // A folder with the file's name makes opening it for writing fail.
  std::filesystem::create_directories(engine.DataDir() / "analytics.jsonl");
  AnalyticsService::DesignEvent("MainMenu:RateUs:1");
  // The second event shows that tracing goes on after a failed write.
  AnalyticsService::DesignEvent("MainMenu:RateUs:1");
  EXPECT_EQ(engine.Log().Lines().size(), 2u);
}

}  // namespace
}  // namespace platform
