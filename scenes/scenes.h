#pragma once
// Scene data: one builder per scene creating its objects and filling every designer-set field,
// and the build list that gives each scene its build index.

#include "engine/scene.h"

namespace scenes {

// 0 "0_MainMenu", 1 "1_LevelSelection", 2 "2_Gameplay", then the area and mode screens.
engine::BuildList MakeBuildList();

void BuildMainMenu(engine::Scene& scene);
void BuildLevelSelection(engine::Scene& scene);  // "1_LevelSelection"
void BuildGameplay(engine::Scene& scene);
void BuildSwordSelection(engine::Scene& scene);
void BuildAreaSelection(engine::Scene& scene);
void BuildAreaLevelSelection(engine::Scene& scene);  // "3_LevelSelection"
void BuildModeSelection(engine::Scene& scene);
void BuildModeLevelSelection(engine::Scene& scene);  // "2_LevelSelection"

}  // namespace scenes
