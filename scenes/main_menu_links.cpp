/*
 * Adds two buttons whose listeners load a scene directly, without calling the menu. Areas opens
 * the sword selection, not the area screen itself.
 */
#include "scenes/main_menu_links.h"

#include "engine/scene_link.h"
#include "engine/ui.h"
#include "game/core/SceneNames.h"

namespace scenes {

void AddMainMenuSceneLinks(engine::Scene& scene, engine::SceneObject* parent) {
  scene.Create("Modes", parent)
      .Add<engine::Button>()
      .AddListener(engine::SceneLink(game::kModeSelectionScene));
  scene.Create("Areas", parent)
      .Add<engine::Button>()
      .AddListener(engine::SceneLink(game::kSwordSelectionScene));
}

}  // namespace scenes
