#include "game/gameplay/GroundChecker.h"

#include "engine/physics.h"
#include "engine/scene_object.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

namespace {
// The fall sound plays this long before the fall popup.
constexpr double kFallDelay = 0.3;
}  // namespace

void GroundChecker::OnVolumeEnter(engine::Collider& other) {
  StartRoutine(Fall(other.Object().Tag()));
}

engine::Routine GroundChecker::Fall(std::string tag) {
  GameManager& state = GameManager::Instance();
  if (tag != "Player" || inside || state.gameover) co_return;
  // The first decided outcome stands: a level already won stays won.
  if (state.win) co_return;
  inside = true;
  if (GamePlayScript* gameplay = GamePlayScript::Static.get(); gameplay && gameplay->zeroAlpha) {
    gameplay->zeroAlpha->Show();
  }
  state.gameover = true;
  if (SoundController* sound = SoundController::Static.get(); sound && sound->playerDead) {
    sound->playerDead->Play();
  }
  co_await engine::WaitSeconds(kFallDelay);
  if (GamePlayScript* gameplay = GamePlayScript::Static.get()) gameplay->LevelFailGround();
}

}  // namespace game
