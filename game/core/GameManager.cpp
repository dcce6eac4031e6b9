/*
 * Finds the game state through the current engine's services.
 */
#include "game/core/GameManager.h"

#include "engine/services.h"

namespace game {

// Looked up on each call, so no static outlives an engine.
GameManager& GameManager::Instance() { return engine::Services::Current().Get<GameManager>(); }

}  // namespace game
