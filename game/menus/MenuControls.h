#pragma once
// Steps the menu screens share on their designer-set objects. Any of those may be left unset (or
// be gone), and the screen then simply does without it.

#include "engine/audio.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace game::menu {

void PlaySound(const engine::Ref<engine::AudioSource>& source);
// The loading bar's fill: the load's progress plus 0.1 while it runs, full in the frame it is done.
void ShowLoadProgress(const engine::Ref<engine::SceneObject>& filling,
                      const engine::SceneLoad& bar);

}  // namespace game::menu
