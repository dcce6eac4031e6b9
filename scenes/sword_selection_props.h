#pragma once
// The sword selection's props: the sword on show, turning towards the pointer under the screen's
// camera, and the banners whose design a button copies from the banner being edited to all.

#include "engine/scene.h"

namespace scenes {

void AddSwordSelectionProps(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scenes
