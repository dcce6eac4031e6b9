/*
 * Builds the level choice in one pass and gives the controller references to the parts it works
 * with. A single root carries the canvas and the controller, and everything else hangs below it:
 * outline, lock and play button under their card, the filling under the loading panel. The layout
 * step comes last because it is given only the scene, so the objects must exist by then.
 */
#include "scenes/level_selection_content.h"

#include <string>

#include "engine/audio.h"
#include "engine/ui.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LockedButton.h"
#include "scenes/scene_layouts.h"
#include "scenes/screen_controls.h"

namespace scenes {

void BuildLevelSelectionContent(engine::Scene& scene) {
  engine::SceneObject& root = scene.Create("LevelSelection");
  root.Add<engine::Canvas>();
  auto& controller = root.Add<game::LevelSelection>();

  AddImageButton(scene, root, "LevelSelection.BtnBack", controller, "BtnBack");

  for (int n = 1; n <= kLevelCards; ++n) {
    // Button names count from 1 and list names from 0: card 3 has "BtnLevel(3)" and "outlines[2]".
    const std::string arg = "(" + std::to_string(n) + ")";
    const std::string index = "[" + std::to_string(n - 1) + "]";
    engine::SceneObject& card =
        AddImageButton(scene, root, "LevelSelection.BtnLevel" + arg, controller, "BtnLevel", n);
    engine::SceneObject& outline = scene.Create("LevelSelection.outlines" + index, &card);
    outline.Add<engine::Image>();
    // Appended in card order, so entry n - 1 of outlines and of locks belongs to level n.
    controller.outlines.emplace_back(outline);
    engine::SceneObject& lock = scene.Create("LevelSelection.locks" + index, &card);
    lock.Add<engine::Image>();
    controller.locks.emplace_back(lock);
    engine::SceneObject& play =
        AddImageButton(scene, card, "LevelSelection.BtnStart" + arg, controller, "BtnStart", n);
    // Dimmed and not pressable while the level's lock shows.
    play.Add<game::LockedButton>().lock = engine::Ref<engine::SceneObject>(lock);
  }

  engine::SceneObject& loading = scene.Create("LevelSelection.loading", &root);
  loading.Add<engine::Image>();
  loading.Hide();
  controller.loading = loading;
  engine::SceneObject& filling = scene.Create("LevelSelection.filling", &loading);
  // The filling starts empty, under a panel that starts hidden.
  filling.Add<engine::Image>().SetFillAmount(0.0f);
  controller.filling = filling;

  controller.click = AddSound(scene, &root, "LevelSelection.click");
  controller.battle = AddSound(scene, &root, "LevelSelection.battle");
  LayOutLevelSelection(scene);
}

}  // namespace scenes
