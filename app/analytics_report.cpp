/*
 * Turns the lines of a folder's analytics files, each parsed as one JSON object, into counts per
 * level and totals, then writes them as text or JSON. The command checks the folder, builds one
 * summary and hands it to one of the two printers, which only read it. Lines are taken in the
 * order the reader returns them, and that order matters: a continue is credited to the level its
 * session started last.
 */
#include "app/analytics_report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "platform/AnalyticsFile.h"

namespace app {

namespace {

using nlohmann::json;

// The continue a player takes after a death: the rewarded video's design event.
constexpr std::string_view kContinuePrefix = "Gamplay:RewardGiven:";

// The contains test must come first: indexing a const json with a missing key is undefined
// behaviour.
bool IsString(const json& j, const char* key) { return j.contains(key) && j[key].is_string(); }
bool IsNumber(const json& j, const char* key) { return j.contains(key) && j[key].is_number(); }

// Rounds before choosing the format, so 59.6 gives "1 min 00 s" and not "60 s"; 3725 gives "1 h 02
// min 05 s".
std::string Seconds(double seconds) {
  const long long total = std::llround(seconds);
  char buf[64];
  if (total >= 3600) {
    std::snprintf(buf, sizeof buf, "%lld h %02lld min %02lld s", total / 3600, total / 60 % 60,
                  total % 60);
  } else if (total >= 60) {
    std::snprintf(buf, sizeof buf, "%lld min %02lld s", total / 60, total % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%lld s", total);
  }
  return buf;
}

}  // namespace

AnalyticsSummary SummarizeAnalytics(const std::filesystem::path& folder) {
  AnalyticsSummary s;
  platform::AnalyticsFile::Lines read = platform::AnalyticsFile::Read(folder);
  s.partial = static_cast<int>(read.partial);
  // Overlong lines start the count, and the loop adds those that fail its checks.
  s.malformed = static_cast<int>(read.tooLong);
  s.refused = read.refused;
  std::map<std::string, double> sessionTime;  // last real time seen, by session
  std::map<std::string, int> currentLevel;    // the level a session plays, from its last start
  for (const std::string& line : read.lines) {
    // With exceptions off, bad JSON yields a discarded value, which fails is_object below and is
    // counted as malformed.
    json e = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!e.is_object() || !IsString(e, "session") || !IsString(e, "event") ||
        !IsNumber(e, "realTime")) {
      ++s.malformed;
      continue;
    }
    ++s.events;
    const std::string session = e["session"].get<std::string>();
    const double realTime = e["realTime"].get<double>();
    // Indexing creates the session at 0, so it is counted even if its time goes unused; the
    // maximum keeps an out-of-order line from lowering it.
    double& last = sessionTime[session];
    if (std::isfinite(realTime)) last = std::max(last, realTime);
    const std::string event = e["event"].get<std::string>();
    if (event == "progression" && IsString(e, "status") && e.contains("score") &&
        e["score"].is_number_integer()) {
      const int level = e["score"].get<int>();
      const std::string status = e["status"].get<std::string>();
      LevelFunnel& f = s.levels[level];
      if (status == "start") {
        ++f.starts;
        currentLevel[session] = level;
      } else if (status == "complete") {
        ++f.wins;
      } else if (status == "fail") {
        ++f.fails;
      }
    } else if (event == "design" && IsString(e, "id") &&
               e["id"].get<std::string>().starts_with(kContinuePrefix)) {
      // The level comes from the session's latest start: after starts of 3 and then 4, a continue
      // goes to 4. Before any start it counts only as an event.
      if (auto it = currentLevel.find(session); it != currentLevel.end()) {
        ++s.levels[it->second].continues;
      }
    }
  }
  s.sessions = static_cast<int>(sessionTime.size());
  for (const auto& [session, seconds] : sessionTime) s.playSeconds += seconds;
  return s;
}

void PrintAnalyticsReport(const AnalyticsSummary& s, std::ostream& out) {
  out << s.sessions << (s.sessions == 1 ? " session, " : " sessions, ") << Seconds(s.playSeconds)
      << " of play, " << s.events << " events";
  if (s.malformed > 0) out << ", " << s.malformed << " malformed lines skipped";
  if (s.partial > 0) out << ", " << s.partial << " partial last line skipped";
  out << "\n";
  for (const std::string& r : s.refused) out << "not read: " << r << "\n";
  if (s.levels.empty()) {
    out << "no level was played\n";
    return;
  }
  char row[128];
  std::snprintf(row, sizeof row, "%5s %7s %5s %6s %10s %10s\n", "level", "starts", "wins", "fails",
                "continues", "win share");
  out << row;
  for (const auto& [level, f] : s.levels) {
    // The nine-wide number and its percent sign fill the heading's ten columns; 2 wins in 3 starts
    // show as 67%.
    std::snprintf(row, sizeof row, "%5d %7d %5d %6d %10d %9.0f%%\n", level, f.starts, f.wins,
                  f.fails, f.continues, 100.0 * f.WinShare());
    out << row;
  }
}

void PrintAnalyticsJson(const AnalyticsSummary& s, std::ostream& out) {
  // The ordered type writes keys as inserted; plain json would sort them.
  nlohmann::ordered_json j;
  j["sessions"] = s.sessions;
  // Keeps three decimals: 12.34567 becomes 12.346.
  j["playSeconds"] = std::round(s.playSeconds * 1000.0) / 1000.0;
  j["events"] = s.events;
  j["malformed"] = s.malformed;
  j["partial"] = s.partial;
  j["refused"] = s.refused;
  // Set before the loop so that a summary without levels still prints an empty array.
  j["levels"] = nlohmann::ordered_json::array();
  for (const auto& [level, f] : s.levels) {
    nlohmann::ordered_json l;
    l["level"] = level;
    l["starts"] = f.starts;
    l["wins"] = f.wins;
    l["fails"] = f.fails;
    l["continues"] = f.continues;
    l["winShare"] = std::round(f.WinShare() * 1000.0) / 1000.0;
    j["levels"].push_back(l);
  }
  // Writes one compact line; invalid UTF-8 in a string is replaced, where the default handler
  // would throw.
  out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

int RunAnalyticsReport(const std::filesystem::path& folder, bool asJson, std::ostream& out,
                       std::ostream& errors) {
  std::error_code ec;
  // The error_code overload does not throw, so a path that cannot be examined also ends here with
  // 2.
  if (!std::filesystem::is_directory(folder, ec)) {
    errors << "swordplay analytics-report: " << folder.string() << " is not a folder\n";
    return 2;
  }
  AnalyticsSummary s = SummarizeAnalytics(folder);
  if (asJson) {
    PrintAnalyticsJson(s, out);
  } else {
    PrintAnalyticsReport(s, out);
  }
  return 0;
}

}  // namespace app
