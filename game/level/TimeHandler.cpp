/*
 * Each frame takes the frame's time off the shared budget in GameManager and passes the rest to
 * ShowTime, which rewrites the text only when the whole second changes.
 */
#include "game/level/TimeHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "game/core/GameManager.h"

namespace game {

engine::Ref<TimeHandler> TimeHandler::Static;

namespace {
constexpr float kLastSecond = 1.0f;
}  // namespace

void TimeHandler::OnFrame() {
  GameManager& state = GameManager::Instance();
  // Tested before the subtraction: a frame that leaves 0.99 still shows 00:00, and the next one
  // sets startTime and stops counting.
  if (state.timeCounter < kLastSecond && !timeover) {
    startTime = true;
    timeover = true;
  }
  if (startTime) return;
  state.timeCounter -= static_cast<float>(engine::Time::Delta());
  ShowTime(state.timeCounter);
}

void TimeHandler::ShowTime(float seconds) {
  engine::Text* text = timer.get();
  if (!text) return;
  // A frame longer than the budget left must not show a negative time.
  double left = std::max(0.0, static_cast<double>(seconds));
  long minutes = static_cast<long>(std::floor(left / 60.0));
  long secs = static_cast<long>(std::floor(std::fmod(left, 60.0)));
  // For 125.7 seconds left, minutes is 2, secs is 5 and whole is 125, shown as 02:05.
  long whole = minutes * 60 + secs;
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", minutes, secs);
  text->text.assign(buffer);
}

}  // namespace game
