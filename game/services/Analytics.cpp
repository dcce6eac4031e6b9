/*
 * Turns the game's calls into service events and keeps no state of its own. Design events meet in
 * the three-argument LogEvent, which joins their pieces into one id; level calls pass through
 * Level, which reports the same number twice, as progression and as a design row. Ad results go
 * straight to the service.
 */
#include "game/services/Analytics.h"

#include <string>

#include "engine/number_text.h"
#include "platform/AnalyticsService.h"

namespace game {

namespace {

using platform::AnalyticsService;

// Progression first, then the level's design event.
void Level(AnalyticsService::Progression status, const events::DesignEvent& row, int levelNo) {
  // LogLevelStart(3) sends the progression start, GamePlay, Level, 3 and then the design event
  // "LevelStart:levelNumber:3".
  AnalyticsService::ProgressionEvent(status, "GamePlay", "Level", levelNo);
  // A 32-bit float holds whole numbers exactly only up to 16,777,216; beyond that the design event
  // may carry a rounded level, while the progression event keeps the int.
  Analytics::LogEvent(row, static_cast<float>(levelNo));
}

}  // namespace

// Fixed notation, so that no value ever reads as an exponent ("1e+10").
std::string Analytics::ValueText(float value) { return engine::ShortestFixedText(value); }

void Analytics::initialize(int /*val*/) { AnalyticsService::Initialize(); }

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value) {
  AnalyticsService::DesignEvent(eventCategory + ":" + eventName + ":" + ValueText(value));
}

void Analytics::LogEvent(const events::DesignEvent& event, float value) {
  LogEvent(event.category, event.name, value);
}

void Analytics::LogScreen(const std::string& screenName) {
  AnalyticsService::DesignEvent("screenName:" + screenName);
}

void Analytics::LogLevelStart(int levelNo) {
  Level(AnalyticsService::Progression::Start, events::kLevelStart, levelNo);
}

void Analytics::LogLevelComplete(int levelNo) {
  Level(AnalyticsService::Progression::Complete, events::kLevelComplete, levelNo);
}

void Analytics::LogLevelFail(int levelNo) {
  Level(AnalyticsService::Progression::Fail, events::kLevelFail, levelNo);
}

void Analytics::rewardedVideoFailed(const std::string& scene, int value) {
  // The scene fills the service's network argument and the value, as decimal text, its placement.
  AnalyticsService::AdEvent(AnalyticsService::AdAction::FailedShow,
                            AnalyticsService::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::rewardGivenToUser(const std::string& scene, int value) {
  AnalyticsService::AdEvent(AnalyticsService::AdAction::RewardReceived,
                            AnalyticsService::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::GameOver() { AnalyticsService::EndSession(); }

}  // namespace game
