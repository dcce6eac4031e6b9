// `expect state FIELD VALUE` reads the shared game state, one entry per field of GameManager;
// every run starts from a fresh game state and a fresh advertising service, as both belong to
// its engine.

#include <optional>
#include <string>

#include "app/runner_hooks.h"
#include "engine/number_text.h"
#include "game/core/GameManager.h"

namespace app {

namespace {

std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(int v) { return std::to_string(v); }
// The shortest text that reads back as the same 32-bit float (59.9f is "59.9").
std::string Text(float v) { return engine::ShortestText(v); }

std::optional<std::string> StateField(const std::string& field) {
  const game::GameManager& s = game::GameManager::Instance();
  if (field == "gameover") return Text(s.gameover);
  if (field == "win") return Text(s.win);
  if (field == "Enemy") return Text(s.Enemy);
  if (field == "TotalTargets") return Text(s.TotalTargets);
  if (field == "CountForRateUs") return Text(s.CountForRateUs);
  if (field == "timeCounter") return Text(s.timeCounter);
  if (field == "isVibrate") return Text(s.isVibrate);
  if (field == "isSound") return Text(s.isSound);
  if (field == "isMusic") return Text(s.isMusic);
  if (field == "Mode") return Text(s.Mode);
  if (field == "Area") return Text(s.Area);
  if (field == "isDrag") return Text(s.isDrag);
  if (field == "isMount") return Text(s.isMount);
  if (field == "KeyCollected") return Text(s.KeyCollected);
  return std::nullopt;
}

}  // namespace

void InstallStateHooks(RunnerHooks& hooks) { hooks.state = StateField; }

}  // namespace app
