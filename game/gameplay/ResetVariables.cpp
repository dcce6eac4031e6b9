/*
 * Returns the shared state to its starting values; a leftover `gameover`, for one, would keep
 * LevelCompletion from starting a win.
 */
#include "game/gameplay/ResetVariables.h"

#include "game/core/GameManager.h"

namespace game {

void ResetVariables::OnFirstActivation() {
  GameManager& state = GameManager::Instance();
  state.gameover = false;
  state.win = false;
  state.Enemy = 0;
  state.TotalTargets = 0;
  state.isDrag = false;
  state.isMount = false;
  state.KeyCollected = false;
}

}  // namespace game
