#include "game/effects/EmissionBlink.h"

namespace game {

engine::Routine EmissionBlink::Glow() {
  // Only the renderer's own copy blinks, never the material shared with other objects.
  if (!Skin() || !Skin()->ObjectMaterial()) co_return;  // a scene error: nothing to blink
  Skin()->ObjectMaterial()->EnableKeyword("_EMISSION");
  co_await engine::WaitSeconds(firstDelay);
  if (!Skin() || !Skin()->ObjectMaterial()) co_return;
  Skin()->ObjectMaterial()->DisableKeyword("_EMISSION");
  co_await engine::WaitSeconds(secondDelay);
  StartRoutine(Glow());
}

}  // namespace game
