// `swordplay analytics-report`: the funnel of a data folder's analytics files, exact on a folder
// a scripted run made, and never stopped by what it finds there.

#include "app/analytics_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/demo.h"
#include "tests/support/data_folder.h"
#include "tests/support/run_program.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The scripted demo plays level 1 to a win, dies in level 2, takes the continue and wins it, and
// falls in level 3, then replays it (its chapters say so).
TEST(AnalyticsReport, CountsExactlyWhatAScriptedRunDid) {
  testing_support::DataFolder folder;
  std::ostringstream narration;
  ASSERT_EQ(RunDemo(folder.Path(), narration), 0) << narration.str();
  AnalyticsSummary s = SummarizeAnalytics(folder.Path());
  EXPECT_EQ(s.sessions, 1);
  EXPECT_EQ(s.malformed, 0);
  EXPECT_EQ(s.partial, 0);
  EXPECT_GT(s.playSeconds, 30.0);
  ASSERT_EQ(s.levels.count(2), 1u);
  EXPECT_EQ(s.levels[2].starts, 1);
  EXPECT_EQ(s.levels[2].fails, 1);  // the death
  EXPECT_EQ(s.levels[2].continues, 1);
  EXPECT_EQ(s.levels[2].wins, 1);
  ASSERT_EQ(s.levels.count(3), 1u);
  EXPECT_EQ(s.levels[3].fails, 1);  // the fall
  EXPECT_EQ(s.levels[3].continues, 0);
  EXPECT_EQ(s.levels[1].wins, 1);
  EXPECT_DOUBLE_EQ(s.levels[1].WinShare(), 1.0);
  // A second run on the same folder is a second session.
  std::ostringstream again;
  ASSERT_EQ(RunDemo(folder.Path(), again), 0);
  EXPECT_EQ(SummarizeAnalytics(folder.Path()).sessions, 2);
}

TEST(AnalyticsReport, MalformedLinesAreCountedAndSkipped) {
  testing_support::DataFolder folder;
  {
    std::ofstream out(folder.Path() / "analytics.jsonl", std::ios::binary);
    out << R"({"session":"a","seq":0,"event":"progression","status":"start","score":4,"realTime":1})"
        << "\n";
    out << "not json\n" << std::string("\x00\xff\xfe\n", 4) << "[1,2]\n";
    out << R"({"event":"progression","status":"complete","score":4,"realTime":2})"
        << "\n";  // no session
    out << std::string(80000, '{') << "\n";
    out << R"({"session":"a","seq":1,"event":"progression","status":"complete","score":4,"realTime":9.5})"
        << "\n";
    out << R"({"session":"a","seq":2,"event":"des)";  // a killed writer's
  }
  AnalyticsSummary s = SummarizeAnalytics(folder.Path());
  EXPECT_EQ(s.events, 2);
  EXPECT_EQ(s.malformed, 5);
  EXPECT_EQ(s.partial, 1);
  EXPECT_EQ(s.levels[4].starts, 1);
  EXPECT_EQ(s.levels[4].wins, 1);
  EXPECT_DOUBLE_EQ(s.playSeconds, 9.5);
  std::ostringstream json;
  PrintAnalyticsJson(s, json);
  nlohmann::json j = nlohmann::json::parse(json.str());
  EXPECT_EQ(j["malformed"], 5);
  EXPECT_EQ(j["levels"][0]["level"], 4);
  EXPECT_EQ(j["levels"][0]["winShare"], 1.0);
}

// The command on folders that hold something hostile: a FIFO in the file's place is refused at
// once (the command would otherwise wait for a writer for ever).
TEST(AnalyticsReport, AFifoInTheFilesPlaceIsRefusedWithoutHanging) {
  testing_support::DataFolder folder;
  ASSERT_EQ(::mkfifo((folder.Path() / "analytics.jsonl").c_str(), 0644), 0);
  testing_support::ProgramResult r =
      testing_support::RunProgram(SWORDPLAY_BINARY, folder.Path(), "analytics-report --data .");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("not read: ./analytics.jsonl"), std::string::npos) << r.out;
  r = testing_support::RunProgram(SWORDPLAY_BINARY, folder.Path(),
                                  "analytics-report --data nowhere");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "swordplay analytics-report: nowhere is not a folder\n");
}

}  // namespace
}  // namespace app
