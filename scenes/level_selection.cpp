// "1_LevelSelection": the level selection reached from the main menu's Play button.

#include "scenes/level_selection_content.h"
#include "scenes/scenes.h"

namespace scenes {

void BuildLevelSelection(engine::Scene& scene) { BuildLevelSelectionContent(scene); }

}  // namespace scenes
