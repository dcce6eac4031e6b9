/*
 * Finds the mesh renderer before starting the shared blink loop, which ends at once without one.
 */
#include "game/effects/EmissionM.h"

#include "engine/scene_object.h"

namespace game {

void EmissionM::OnEnabled() {
  skin = Object().Get<engine::MeshRenderer>();
  StartRoutine(Glow());
}

}  // namespace game
