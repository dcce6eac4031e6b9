#pragma once
// Every scene's layout: the rectangle and look of each of its UI objects, one file per scene
// (layout_<scene>.cpp), called at the end of the scene's builder.

#include "engine/scene.h"

namespace scenes {

void LayOutMainMenu(engine::Scene& scene);
// The level choice of "1_LevelSelection", "2_LevelSelection" and "3_LevelSelection".
void LayOutLevelSelection(engine::Scene& scene);
void LayOutGameplay(engine::Scene& scene);
void LayOutSwordSelection(engine::Scene& scene);
void LayOutAreaSelection(engine::Scene& scene);
void LayOutModeSelection(engine::Scene& scene);

}  // namespace scenes
