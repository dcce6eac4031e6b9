#pragma once
// The pieces of the gameplay scene that other parts of its scene data attach to. The gameplay
// builder fills this in once every object exists, then hands it to the level scripts and the
// sword effects, each kept in its own file.

#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"

namespace game {
class GamePlayScript;
class Game_Controller;
}  // namespace game

namespace platform {
class MeleeController;
}  // namespace platform

namespace scenes {

struct GameplayParts {
  engine::Scene* scene = nullptr;
  // `Game_Controller.lPlay[0]` … `[9]`: each level's content, in level order.
  std::vector<engine::SceneObject*> levels;
  engine::SceneObject* player = nullptr;      // `Game_Controller.player`
  engine::SceneObject* sword = nullptr;       // `Game_Controller.sword`
  engine::SceneObject* horse = nullptr;       // `Game_Controller.horse`
  engine::SceneObject* mainCamera = nullptr;  // `HorseControllerHandler.mainCamera`
  engine::SceneObject* hud = nullptr;         // the HUD canvas object
  game::GamePlayScript* gameplay = nullptr;
  game::Game_Controller* gameController = nullptr;
  platform::MeleeController* meleeController = nullptr;  // on the player
};

// Level 1, 2, 6 and 7 scripts, the countdown, the hint and the horse handler
// (gameplay_level_scripts.cpp).
void AddLevelScripts(GameplayParts& parts);
// The sword's weapon trail and the trail list (gameplay_effects.cpp).
void AddSwordTrail(GameplayParts& parts);
// The props and effects placed around the levels (gameplay_props.cpp).
void AddGameplayProps(GameplayParts& parts);
// The live world's ground, gate walls and character bindings (gameplay_ground.cpp); after the
// level scripts, whose doors, horse controller and look pad it binds.
void AddLiveWorld(GameplayParts& parts);
// The on-screen controls' bindings to the player's actions, through touch routing
// (gameplay_hud.cpp); after the level scripts, which make the sword button.
void BindGameplayControls(GameplayParts& parts);

}  // namespace scenes
