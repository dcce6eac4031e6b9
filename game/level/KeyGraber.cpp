/*
 * Turns the player's first contact into the shared `KeyCollected` flag, which L6Script polls every
 * frame to open its first gate.
 */
#include "game/level/KeyGraber.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "game/core/GameManager.h"

namespace game {

void KeyGraber::OnCollision(engine::Collider& other) {
  if (other.Object().Tag() != "Player" || once) return;
  once = true;
  GameManager::Instance().KeyCollected = true;
  engine::Objects::Destroy(Object());
}

}  // namespace game
