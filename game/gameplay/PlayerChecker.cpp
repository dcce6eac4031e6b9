/*
 * The `enter` flag links the two volume events: entry sets it, and exit clears it and starts a
 * delayed check that ends the music only if the flag is still clear.
 */
#include "game/gameplay/PlayerChecker.h"

#include "engine/physics.h"
#include "engine/scene_object.h"
#include "game/audio/SoundController.h"

namespace game {

namespace {
constexpr double kExitDelay = 2;
bool IsArena(const engine::Collider& c) { return c.Object().Tag() == "Action"; }
}  // namespace

void PlayerChecker::OnVolumeEnter(engine::Collider& other) {
  if (!IsArena(other) || enter) return;
  enter = true;
  if (SoundController* sound = SoundController::Static.get()) sound->EnterArena();
}

void PlayerChecker::OnVolumeExit(engine::Collider& other) {
  if (!IsArena(other) || !enter) return;
  enter = false;
  StartRoutine(ExitLater());
}

engine::Routine PlayerChecker::ExitLater() {
  co_await engine::WaitSeconds(kExitDelay);
  // Leave at 0 s and return at 1 s: the check at 2 s finds the flag set again and stops here.
  if (enter) co_return;
  if (SoundController* sound = SoundController::Static.get()) sound->ExitArena();
}

}  // namespace game
