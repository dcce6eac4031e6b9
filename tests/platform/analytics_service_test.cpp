// The analytics stand-in: one JSON line per event in analytics.jsonl of the data folder, with the
// times of play, and one trace line; a file it cannot write never stops the game.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Every line wraps its event in the envelope, in this order: session, seq, ts, version, the
// event's own fields, realTime and scaledTime rounded to the millisecond.
TEST(AnalyticsService, EveryLineCarriesTheEnvelopeInOrder) {
  testing_support::DataFolder folder;
  {
    engine::EngineConfig config{folder.Path()};
    config.seed = 7;
    engine::Engine engine(config);
    engine.UseReproducibleClock(946684800000);  // 2000-01-01T00:00:00.000Z
    engine.Step(1.0 / 3.0);
    AnalyticsService::Initialize();
    engine.Step(1.0 / 6.0);  // 0.49999999999999994 s of real time in all
    AnalyticsService::ProgressionEvent(AnalyticsService::Progression::Start, "GamePlay", "Level",
                                       2);
  }
  std::ifstream in(folder.Path() / "analytics.jsonl");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  const std::string session = nlohmann::json::parse(first)["session"];
  EXPECT_EQ(session.size(), 16u);
  EXPECT_EQ(first, R"({"session":")" + session +
                       R"(","seq":0,"ts":"2000-01-01T00:00:00.333Z","version":"0.1.0",)"
                       R"("event":"init","realTime":0.333,"scaledTime":0.333})");
  EXPECT_EQ(second, R"({"session":")" + session +
                        R"(","seq":1,"ts":"2000-01-01T00:00:00.500Z","version":"0.1.0",)"
                        R"("event":"progression","status":"start","progression01":"GamePlay",)"
                        R"("progression02":"Level","score":2,"realTime":0.5,"scaledTime":0.5})");
}

// A reproducible run (a fixed epoch): one seed, one file, byte for byte; another seed, another
// session. A later engine numbers its events from 0 again.
TEST(AnalyticsService, OneSeedGivesOneFileAndEachRunItsOwnSession) {
  auto play = [](std::uint32_t seed) {
    testing_support::DataFolder folder;
    {
      engine::EngineConfig config{folder.Path()};
      config.seed = seed;
      engine::Engine engine(config);
      engine.UseReproducibleClock(946684800000);
      for (int i = 0; i < 3; ++i) {
        engine.Step(0.25);
        AnalyticsService::DesignEvent("GamePlay:Pause:1");
      }
    }
    std::ifstream in(folder.Path() / "analytics.jsonl");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string once = play(3);
  EXPECT_EQ(play(3), once);
  EXPECT_NE(play(4), once);
  EXPECT_NE(once.find(R"("seq":0,)"), std::string::npos);
  EXPECT_NE(once.find(R"("seq":2,)"), std::string::npos);
  // Without a fixed epoch (the window, the demo): the time of day, and a session of its own.
  testing_support::DataFolder folder;
  for (int run = 0; run < 2; ++run) {
    engine::Engine engine(engine::EngineConfig{folder.Path()});
    AnalyticsService::Initialize();
  }
  auto events = Recorded(folder.Path());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[0]["session"], events[1]["session"]);
  EXPECT_EQ(events[1]["seq"], 0);
  EXPECT_GE(events[0]["ts"].get<std::string>(), std::string("2020-"));
}

}  // namespace
}  // namespace platform
