#pragma once
// The pieces of the "2_Gameplay" builder, one file each: the HUD with its popups and controls
// (gameplay_hud.cpp) and the ten levels' content (gameplay_levels.cpp).

#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "game/core/GameplayNames.h"
#include "scenes/indexed_name.h"

namespace game {
class GamePlayScript;
class Game_Controller;
class LevelCompletion;
}  // namespace game

namespace scenes {

inline constexpr int kGameplayLevels = game::kLevelCount;

// The gameplay canvas "GamePlayScript.canvas" with the HUD, the control layer, the story panels,
// the input overlay, the popups and the loading panel; fills the controller's fields.
engine::SceneObject& BuildGameplayHud(engine::Scene& scene, game::GamePlayScript& gameplay);

// `Game_Controller.lPlay[0]` … `[9]`, hidden, each with its enemies and its arena zone.
void BuildGameplayLevels(engine::Scene& scene, game::Game_Controller& setup,
                         game::LevelCompletion& completion);

// Where level L's content lies: each level has a stretch of the world of its own.
engine::Vec3 LevelOrigin(int level);

}  // namespace scenes
