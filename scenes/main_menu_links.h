#pragma once
// The main menu's ways to the area and the mode screens: the button objects `Areas` and `Modes`,
// each loading its screen at once. They belong to no behaviour of the menu, so they work whatever
// the menu's dialogs are doing.

#include "engine/scene.h"

namespace scenes {

// Creates `Modes` (loads "5_ModeSelection") and `Areas` (loads "1_SwordSelection") under `parent`.
void AddMainMenuSceneLinks(engine::Scene& scene, engine::SceneObject* parent);

}  // namespace scenes
