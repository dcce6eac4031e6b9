#include "game/audio/EnemySoundHandler.h"

#include "engine/scene_object.h"

namespace game {

namespace {
// The sound follows the start of the swing.
constexpr double kSwingDelay = 0.2;
}  // namespace

void EnemySoundHandler::Publish(engine::Operations& ops) {
  ops.Add("PlayAttack", &EnemySoundHandler::PlayAttack);
}

void EnemySoundHandler::OnStart() { audioSource = Object().Get<engine::AudioSource>(); }

void EnemySoundHandler::PlayAttack() {
  engine::AudioSource* source = audioSource.get();
  // Before the handler has started it has no source to play on.
  if (!source || source->IsPlaying()) return;
  StartRoutine(PlaySword());
}

engine::Routine EnemySoundHandler::PlaySword() {
  co_await engine::WaitSeconds(kSwingDelay);
  engine::AudioSource* source = audioSource.get();
  if (!source || clips.empty()) co_return;
  source->clip = clips[0];
  source->Play();
}

}  // namespace game
