/*
 * Starts a waiting routine with the object and destroys that object when the wait ends.
 */
#include "game/gameplay/DestroyObject.h"

#include "engine/engine.h"

namespace game {

void DestroyObject::OnStart() { StartRoutine(RemoveLater(time)); }

engine::Routine DestroyObject::RemoveLater(double seconds) {
  co_await engine::WaitSeconds(seconds);
  engine::Objects::Destroy(Object());
}

}  // namespace game
