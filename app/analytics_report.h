#pragma once
// `swordplay analytics-report`: what a designer reads from a data folder's analytics files — per
// level the starts, wins, fails and continues taken (rewarded videos that let a run go on), the
// share of starts that end in a win, and the sessions and total play time. Malformed lines are
// counted and skipped, never fatal; files that are not regular (a FIFO, a device, a link) are
// refused without waiting on them.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct LevelFunnel {
  int starts = 0, wins = 0, fails = 0, continues = 0;
  // wins / starts, 0 without starts.
  double WinShare() const { return starts > 0 ? static_cast<double>(wins) / starts : 0.0; }
};

struct AnalyticsSummary {
  std::map<int, LevelFunnel> levels;  // by level number
  int sessions = 0;
  double playSeconds = 0;  // each session's last real time, summed
  int events = 0;
  int malformed = 0;  // lines that are not one of the events with its envelope, or too long
  int partial = 0;    // partial last lines (a killed writer's)
  std::vector<std::string> refused;  // files not read, and why
};

// Reads the folder's analytics files (the old one first) into a summary.
AnalyticsSummary SummarizeAnalytics(const std::filesystem::path& folder);

// The summary as a table, or as one JSON object.
void PrintAnalyticsReport(const AnalyticsSummary& summary, std::ostream& out);
void PrintAnalyticsJson(const AnalyticsSummary& summary, std::ostream& out);

// The command: 0 on success (an empty folder included), 2 when the folder is not one.
int RunAnalyticsReport(const std::filesystem::path& folder, bool json, std::ostream& out,
                       std::ostream& errors);

}  // namespace app
