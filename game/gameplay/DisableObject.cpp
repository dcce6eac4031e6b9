/*
 * Starts a waiting routine with the object, then hides the object instead of destroying it.
 */
#include "game/gameplay/DisableObject.h"

#include "engine/scene_object.h"

namespace game {

void DisableObject::OnStart() { StartRoutine(HideLater(time)); }

engine::Routine DisableObject::HideLater(double seconds) {
  co_await engine::WaitSeconds(seconds);
  Object().Hide();
}

}  // namespace game
