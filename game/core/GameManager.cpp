/*
 * Creates the shared manager on first use; after ResetForTests, references obtained earlier are
 * invalid.
 */
#include "game/core/GameManager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  if (!instance) instance = new GameManager();
  return *instance;
}

void GameManager::ResetForTests() {
  delete instance;
  instance = nullptr;
}

}  // namespace game
