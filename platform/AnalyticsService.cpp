/*
 * Reports each analytics event twice: as a trace line, then as a JSON object that Record stamps
 * with scaled and real time and appends to a file in the engine's data folder. The public methods
 * keep no session state, so events are accepted before Initialize and after EndSession alike. The
 * Text overloads supply the same words to both outputs.
 */
#include "platform/AnalyticsService.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/trace.h"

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
  // Reached only by a value outside the enumerators.
  return "start";
}

const char* Text(AnalyticsService::AdAction a) {
  return a == AnalyticsService::AdAction::FailedShow ? "failed" : "reward";
}

const char* Text(AnalyticsService::AdType) { return "rewardedvideo"; }

// Appends one event to the data folder's event file. Events are fire-and-forget: a file that
// cannot be written costs one warning on stderr per run, never the game.
void Record(nlohmann::json event) {
  // The data folder and both clocks belong to the engine, so without one the event reaches only
  // the trace call.
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  event["scaledTime"] = e->GetClock().Time();
  event["realTime"] = e->GetClock().RealTime();
  static bool warned = false;
  std::ofstream out(e->DataDir() / "analytics.jsonl", std::ios::app);
  // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
  out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Flushing forces the write now, so the check below also sees a failed write and not just a
  // failed open.
  out.flush();
  if (!out && !warned) {
    warned = true;
    std::fprintf(stderr, "analytics: cannot write %s; events go to the trace only\n",
                 (e->DataDir() / "analytics.jsonl").string().c_str());
  }
}

}  // namespace

void AnalyticsService::Initialize() {
  engine::Trace("analytics.init");
  // The double braces make a JSON object; a single pair would make an array of two strings, and
  // Record's lookup by key would throw.
  Record({{"event", "init"}});
}

void AnalyticsService::DesignEvent(const std::string& eventId) {
  engine::Trace("analytics.design", eventId);
  Record({{"event", "design"}, {"id", eventId}});
}

void AnalyticsService::ProgressionEvent(Progression status, const std::string& part1,
                                        const std::string& part2, int score) {
  // Complete with parts "A" and "B" and score 40 traces "complete A B 40".
  engine::Trace("analytics.progression", std::string(Text(status)) + " " + part1 + " " + part2 +
                                             " " + std::to_string(score));
  Record({{"event", "progression"},
          {"status", Text(status)},
          {"progression01", part1},
          {"progression02", part2},
          {"score", score}});
}

void AnalyticsService::AdEvent(AdAction action, AdType type, const std::string& network,
                               const std::string& placement) {
  engine::Trace("analytics.ad",
                std::string(Text(action)) + " " + Text(type) + " " + network + " " + placement);
  Record({{"event", "ad"},
          {"action", Text(action)},
          {"adType", Text(type)},
          {"adNetwork", network},
          {"placement", placement}});
}

void AnalyticsService::EndSession() {
  engine::Trace("analytics.end");
  Record({{"event", "end"}});
}

}  // namespace platform
