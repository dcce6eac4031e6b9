/*
 * Finds the skinned renderer once, ahead of the blink loop that needs it.
 */
#include "game/effects/EmissionSM.h"

#include "engine/scene_object.h"

namespace game {

void EmissionSM::OnStart() {
  skin = Object().Get<engine::SkinnedMeshRenderer>();
  StartRoutine(Glow());
}

}  // namespace game
