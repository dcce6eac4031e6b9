/*
 * Reports each event twice, as a trace line and as one JSON line in the event file. The public
 * operations build an event's own fields; Record adds the session, number and times of the running
 * engine and passes the text to AnalyticsFile. Without an engine Record writes nothing. The
 * numbering and the warning flag are function statics without a lock, so concurrent calls would
 * need one.
 */
#include "platform/AnalyticsService.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/trace.h"
#include "platform/AnalyticsFile.h"
#include "platform/BuildVersion.h"

namespace platform {

namespace {

const char* Text(AnalyticsService::Progression s) {
  switch (s) {
    case AnalyticsService::Progression::Start:
      return "start";
    case AnalyticsService::Progression::Complete:
      return "complete";
    case AnalyticsService::Progression::Fail:
      return "fail";
  }
  // Reached only by a value outside the three enumerators; it keeps the function from ending
  // without a result.
  return "start";
}

const char* Text(AnalyticsService::AdAction a) {
  return a == AnalyticsService::AdAction::FailedShow ? "failed" : "reward";
}

// The argument is not read: another kind of ad would need its own text here.
const char* Text(AnalyticsService::AdType) { return "rewardedvideo"; }

// Milliseconds since 1970-01-01 UTC as ISO 8601 with milliseconds: 2000-01-01T00:00:00.500Z.
std::string IsoTime(std::int64_t ms) {
  // Integer division truncates toward zero, so times before 1970 are shifted to round down and
  // keep the milliseconds in 0 to 999. For -1 ms this gives second -1 and 999 ms, that is
  // 1969-12-31T23:59:59.999Z.
  const std::int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
  const int millis = static_cast<int>(ms - seconds * 1000);
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc = {};
  gmtime_r(&t, &utc);
  char buf[64];
  // std::tm counts years from 1900 and months from 0, hence the two additions.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return buf;
}

// Rounds to three decimals to keep the file's times short: 1.23456 becomes 1235 / 1000 = 1.235.
double Milliseconds(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// The numbering of one engine's events; a later engine starts again at 0.
std::uint64_t NextSeq(const engine::Engine& e) {
  static std::uint64_t serial = 0;
  static std::uint64_t next = 0;
  // A changed serial marks a new engine, so the count restarts for it.
  if (serial != e.Serial()) {
    serial = e.Serial();
    next = 0;
  }
  // The number is used up before the append is tried, so an event that could not be written leaves
  // a gap in the sequence.
  return next++;
}

// Appends one event to the data folder's event file, inside the envelope (session, seq, ts,
// version before the event's own fields, the times after them). Events are fire-and-forget: a
// file that cannot be written costs one warning on stderr per run, never the game.
void Record(const nlohmann::ordered_json& fields) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  // Sixteen hex digits and the terminating null. Zero padding keeps the width fixed: run id 255
  // reads 00000000000000ff.
  char session[17];
  std::snprintf(session, sizeof session, "%016llx", static_cast<unsigned long long>(e->RunId()));
  // The ordered variant writes keys in insertion order; the plain json type would sort them.
  nlohmann::ordered_json line;
  line["session"] = session;
  line["seq"] = NextSeq(*e);
  line["ts"] = IsoTime(e->WallClockMs());
  line["version"] = kBuildVersion;
  // Assignment by key replaces an existing entry, so an event field must not be named like an
  // envelope key: "seq" would overwrite the number set above.
  for (const auto& [key, value] : fields.items()) line[key] = value;
  line["realTime"] = Milliseconds(e->GetClock().RealTime());
  line["scaledTime"] = Milliseconds(e->GetClock().Time());
  // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
  const std::string problem = AnalyticsFile::Append(
      e->DataDir(), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  // Remembers which engine has already been warned about. Later failures in that run stay silent,
  // though each event still tries the file again.
  static std::uint64_t warnedFor = 0;
  if (!problem.empty() && warnedFor != e->Serial()) {
    warnedFor = e->Serial();
    std::fprintf(stderr, "analytics: %s; events go to the trace only\n", problem.c_str());
  }
}

}  // namespace

void AnalyticsService::Initialize() {
  engine::Trace("analytics.init");
  Record(nlohmann::ordered_json{{"event", "init"}});
}

void AnalyticsService::DesignEvent(const std::string& eventId) {
  engine::Trace("analytics.design", eventId);
  Record(nlohmann::ordered_json{{"event", "design"}, {"id", eventId}});
}

void AnalyticsService::ProgressionEvent(Progression status, const std::string& part1,
                                        const std::string& part2, int score) {
  // The trace joins the parts with spaces, so a part that itself contains one can be told apart
  // only in the file, where each has its own key.
  engine::Trace("analytics.progression", std::string(Text(status)) + " " + part1 + " " + part2 +
                                             " " + std::to_string(score));
  Record(nlohmann::ordered_json{{"event", "progression"},
                                {"status", Text(status)},
                                {"progression01", part1},
                                {"progression02", part2},
                                {"score", score}});
}

void AnalyticsService::AdEvent(AdAction action, AdType type, const std::string& network,
                               const std::string& placement) {
  engine::Trace("analytics.ad",
                std::string(Text(action)) + " " + Text(type) + " " + network + " " + placement);
  // The placement arrives as text, so a number in it is written quoted, unlike the score of a
  // progression event.
  Record(nlohmann::ordered_json{{"event", "ad"},
                                {"action", Text(action)},
                                {"adType", Text(type)},
                                {"adNetwork", network},
                                {"placement", placement}});
}

void AnalyticsService::EndSession() {
  engine::Trace("analytics.end");
  // Only records the end: session id and numbering carry on, so events sent afterwards in the same
  // run continue the sequence.
  Record(nlohmann::ordered_json{{"event", "end"}});
}

}  // namespace platform
