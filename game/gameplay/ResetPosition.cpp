/*
 * Both hooks share one Reset, each behind its own flag, so a scene can ask for either, both or
 * neither.
 */
#include "game/gameplay/ResetPosition.h"

#include "engine/scene_object.h"

namespace game {

void ResetPosition::Reset() { Object().SetLocalPosition(engine::Vec3(xValue, yValue, zValue)); }

void ResetPosition::OnEnabled() {
  if (resetOnEnable) Reset();
}

void ResetPosition::OnDisabled() {
  if (resetOnDisable) Reset();
}

}  // namespace game
