#pragma once
// Stand-in for the game analytics service: design, progression and ad events and the session's
// start and end. Each event becomes one JSON line in <data folder>/analytics.jsonl (see
// AnalyticsFile: whole lines, rotated at 1 MiB) and one trace line (analytics.design,
// analytics.progression, analytics.ad, analytics.init, analytics.end). The file's line wraps the
// event's own fields in an envelope: session (the engine's run id, 16 hex digits), seq (0, 1 ...
// within the session), ts (UTC, ISO 8601 with milliseconds, from the engine's time of day),
// version (the build's), then the event's fields, then realTime and scaledTime rounded to the
// millisecond. The trace line carries the event alone.
// Events reported before Initialize are recorded all the same: what the real service does with
// them is its own business.

#include <string>

namespace platform {

class AnalyticsService {
 public:
  AnalyticsService() = delete;

  enum class Progression { Start, Complete, Fail };
  enum class AdAction { FailedShow, RewardReceived };
  enum class AdType { RewardedVideo };

  static void Initialize();
  // One design event; its identifier carries the whole event ("MainMenu:PlayButtonClicked:1").
  static void DesignEvent(const std::string& eventId);
  static void ProgressionEvent(Progression status, const std::string& part1,
                               const std::string& part2, int score);
  static void AdEvent(AdAction action, AdType type, const std::string& network,
                      const std::string& placement);
  static void EndSession();
};

}  // namespace platform
