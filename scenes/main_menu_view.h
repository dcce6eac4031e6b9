#pragma once
// The main menu's backdrop: a small landscape of the river valley seen by a camera that circles it
// slowly, behind the menu's title and buttons. Drawn by a front-end that draws the world; none of
// it is UI and no game rule reads it.

#include "engine/scene.h"

namespace scenes {

// The root of the view's objects: every object of the view lies under it, so the menu's own
// objects (and what scripts count and find) are as they were.
inline constexpr char kMainMenuViewRoot[] = "MainMenu.view";

void BuildMainMenuView(engine::Scene& scene);

}  // namespace scenes
