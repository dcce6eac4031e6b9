#pragma once
// The game-specific parts of the scenario language. The runner itself knows only the engine; each
// hook is filled in by the game's own file (hooks_*.cpp) through InstallGameHooks.

#include <functional>
#include <optional>
#include <string>

namespace app {

struct RunnerHooks {
  // `event NAME [ARG]`: empty on success, else why the event cannot act (the run exits with 2).
  std::function<std::string(const std::string& name, const std::optional<std::string>& arg)> event;
  // `expect state FIELD VALUE`: the field's current value as text ("true", "3", "59.5"), or
  // nullopt when there is no such field.
  std::function<std::optional<std::string>(const std::string& field)> state;
  // `expect health V`: the player's health, nullopt when no player is in the scene.
  std::function<std::optional<double>()> health;
  // `ads OUTCOME`: false for an unknown outcome.
  std::function<bool(const std::string& outcome)> ads;
  // `world live|scripted`: whether the world simulates from now on.
  std::function<void(bool live)> world;
  // `move X Y`: the player's move input; empty on success, else why it cannot act (status 2).
  std::function<std::string(float x, float y)> move;
};

void InstallGameHooks(RunnerHooks& hooks);

// Each installs its part; defined in hooks_state.cpp, hooks_ads.cpp, hooks_world.cpp and
// hooks_level_events.cpp. The level events are installed last and chain to the world events:
// they keep the `event` hook they find and pass it every event name that is not theirs.
void InstallStateHooks(RunnerHooks& hooks);
void InstallAdsHooks(RunnerHooks& hooks);
void InstallWorldHooks(RunnerHooks& hooks);
void InstallLevelEventHooks(RunnerHooks& hooks);
// `world` and `move` (hooks_live.cpp).
void InstallLiveHooks(RunnerHooks& hooks);

}  // namespace app
