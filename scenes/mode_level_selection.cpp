// "2_LevelSelection": the level choice reached from the mode selection, with the fade overlay and
// the replay control of the selection screens.

#include "engine/ui.h"
#include "scenes/layout_kit.h"
#include "scenes/level_selection_content.h"
#include "scenes/scenes.h"
#include "scenes/screen_controls.h"

namespace scenes {

void BuildModeLevelSelection(engine::Scene& scene) {
  BuildLevelSelectionContent(scene);
  engine::SceneObject& canvas = scene.Create("Canvas");
  canvas.Add<engine::Canvas>();
  AddFadeAndReplay(scene, canvas);
  LayOutFadeAndReplay(scene);
}

}  // namespace scenes
