#pragma once
// The level selection screen: its controller, the ten level cards with their lock overlays,
// outlines and play buttons, Back, the loading panel and the two sounds. Every scene that offers
// the level choice is built with it.

#include "engine/scene.h"
#include "game/core/GameplayNames.h"

namespace scenes {

// One card for each level.
inline constexpr int kLevelCards = game::kLevelCount;

void BuildLevelSelectionContent(engine::Scene& scene);

}  // namespace scenes
