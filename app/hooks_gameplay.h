#pragma once
// What the world-event hooks (hooks_world.cpp, hooks_level_events.cpp) share about the gameplay
// scene they act in.

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"

namespace app {

inline constexpr std::string_view kGameplayScene = game::kGameplayScene;
inline constexpr std::string_view kPlayer = game::kPlayerObjectName;

// Empty when the gameplay scene is the active scene, else why an event cannot act.
inline std::string WhyNotInGameplay() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e || !e->ActiveScene()) return "no scene is loaded";
  const std::string& scene = e->ActiveScene()->Name();
  if (scene != kGameplayScene) {
    return "not in the gameplay scene " + std::string(kGameplayScene) + " (the active scene is " +
           scene + ")";
  }
  return {};
}

}  // namespace app
