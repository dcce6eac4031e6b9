#include "game/services/Analytics.h"

#include <charconv>
#include <string>

#include "platform/AnalyticsService.h"

namespace game {

namespace {

using platform::AnalyticsService;

// The shortest decimal text that reads back as the same 32-bit float, without an exponent:
// 1 -> "1", 7 -> "7", 0.5 -> "0.5".
std::string ValueText(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

void Level(AnalyticsService::Progression status, const char* category, int levelNo) {
  AnalyticsService::ProgressionEvent(status, "GamePlay", "Level", levelNo);
  Analytics::LogEvent(category, "levelNumber", static_cast<float>(levelNo));
}

}  // namespace

void Analytics::initialize(int /*val*/) { AnalyticsService::Initialize(); }

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName,
                         float value) {
  AnalyticsService::DesignEvent(eventCategory + ":" + eventName + ":" + ValueText(value));
}

void Analytics::LogScreen(const std::string& screenName) {
  AnalyticsService::DesignEvent("screenName:" + screenName);
}

void Analytics::LogLevelStart(int levelNo) {
  Level(AnalyticsService::Progression::Start, "LevelStart", levelNo);
}

void Analytics::LogLevelComplete(int levelNo) {
  Level(AnalyticsService::Progression::Complete, "LevelComplete", levelNo);
}

void Analytics::LogLevelFail(int levelNo) {
  Level(AnalyticsService::Progression::Fail, "LevelFail", levelNo);
}

void Analytics::rewardedVideoFailed(const std::string& scene, int value) {
  AnalyticsService::AdEvent(AnalyticsService::AdAction::FailedShow,
                            AnalyticsService::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::rewardGivenToUser(const std::string& scene, int value) {
  AnalyticsService::AdEvent(AnalyticsService::AdAction::RewardReceived,
                            AnalyticsService::AdType::RewardedVideo, scene, std::to_string(value));
}

void Analytics::GameOver() { AnalyticsService::EndSession(); }

}  // namespace game
