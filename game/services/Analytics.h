#pragma once
// The game's only door to the analytics service: one-line operations that turn the game's events
// into design, progression and ad events. Every category and name is fixed text that the back end
// groups by ("GamePlay", "Gameplay" and "Gamplay" are three distinct categories).

#include <string>

#include "game/services/AnalyticsEvents.h"

namespace game {

class Analytics {
 public:
  Analytics() = delete;
  static void initialize(int val);
  // Design event "<category>:<name>:<value>", the value as the shortest text of the 32-bit float.
  static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
  // One row of the vocabulary (AnalyticsEvents.h).
  static void LogEvent(const events::DesignEvent& event, float value);
  // The shortest decimal text that reads back as the same 32-bit float (1 -> "1", never "1.0").
  static std::string ValueText(float value);
  static void LogScreen(const std::string& screenName);
  static void LogLevelStart(int levelNo);
  static void LogLevelComplete(int levelNo);
  static void LogLevelFail(int levelNo);
  static void rewardedVideoFailed(const std::string& scene, int value);
  static void rewardGivenToUser(const std::string& scene, int value);
  static void GameOver();
};

}  // namespace game
