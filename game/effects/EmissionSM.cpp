#include "game/effects/EmissionSM.h"

#include "engine/scene_object.h"

namespace game {

void EmissionSM::OnStart() {
  skin = Object().Get<engine::SkinnedMeshRenderer>();
  StartRoutine(Glow());
}

engine::Routine EmissionSM::Glow() {
  // Only the renderer's own copy blinks, never the material shared with other objects.
  if (!skin || !skin->ObjectMaterial()) co_return;  // a scene error: nothing to blink
  skin->ObjectMaterial()->EnableKeyword("_EMISSION");
  co_await engine::WaitSeconds(firstDelay);
  if (!skin || !skin->ObjectMaterial()) co_return;
  skin->ObjectMaterial()->DisableKeyword("_EMISSION");
  co_await engine::WaitSeconds(secondDelay);
  StartRoutine(Glow());
}

}  // namespace game
