/*
 * Plays short effects and hands over between level music and arena music. Effects go straight to
 * their audio source, while entering or leaving an arena starts routines that change clips and
 * volumes after the call has returned. The level music's volume links both sides: the fade-out
 * ends at 0, which makes EnterArena refuse until the volume is raised again, as ExitArena's
 * fade-in does.
 */
#include "game/audio/SoundController.h"

#include "engine/routine.h"
#include "game/core/_PlayerPrefs.h"

namespace game {

engine::Ref<SoundController> SoundController::Static;

namespace {
// The fades set absolute volumes, one step every half second.
constexpr double kFadeStep = 0.5;
constexpr float kFadeOut[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
constexpr float kFadeIn[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
// The arena's one-shot clip plays this long before the fight loop takes over.
constexpr double kFightDelay = 2.0;
}  // namespace

void SoundController::Publish(engine::Operations& ops) {
  ops.Add("PlayerGotHit", &SoundController::PlayerGotHit);
  ops.Add("EnemyGotHit", &SoundController::EnemyGotHit);
  ops.Add("EnemyDeadSound", &SoundController::EnemyDeadSound);
  ops.Add("SwordEquipedSound", &SoundController::SwordEquipedSound);
  ops.Add("EnterArena", &SoundController::EnterArena);
  ops.Add("ExitArena", &SoundController::ExitArena);
}

void SoundController::OnFirstActivation() {
  Static = this;
  num = 0;
  equiped = false;
}

std::shared_ptr<engine::AudioClip> SoundController::Clip(
    const std::vector<std::shared_ptr<engine::AudioClip>>& list, size_t index) const {
  // An index past the end gives null, so the source's earlier clip is cleared rather than kept.
  return index < list.size() ? list[index] : nullptr;
}

void SoundController::PlayIfSilent(engine::AudioSource* source) {
  // A request during a sound still playing is dropped, neither queued nor restarted.
  if (source && !source->IsPlaying()) source->Play();
}

void SoundController::PlayerGotHit() { PlayIfSilent(playerHit.get()); }

void SoundController::EnemyGotHit() { PlayIfSilent(enemyHit.get()); }

void SoundController::EnemyDeadSound() {
  if (engine::AudioSource* s = enemyDead.get()) {
    s->clip = Clip(enemyDeadClips, static_cast<size_t>(num));
    s->Play();
  }
  // Runs 0, 1, 0, 1 and advances even when there is no source to play on.
  num = num + 1 == 2 ? 0 : num + 1;
}

void SoundController::SwordEquipedSound() {
  // Flipped before the choice: after activation the first call picks entry 1, the second entry 0.
  equiped = !equiped;
  if (engine::AudioSource* s = equip.get()) {
    s->clip = Clip(equipedClips, equiped ? 1 : 0);
    s->Play();
  }
}

void SoundController::EnterArena() {
  engine::AudioSource* music = GameplaySound.get();
  if (!music || !(music->volume > 0)) return;
  int level = _PlayerPrefs::GetCurrentLevelNumber();
  if (level != 9 && level != 10) {
    if (engine::AudioSource* a = arena.get()) {
      a->clip = Clip(arenaClips, 0);
      a->Play();
    }
  }
  // The two overlap: the fight clip starts at 2.0 s, when the fade is at about 0.2; it reaches 0
  // at 2.5 s.
  StartRoutine(EnterArenaFight());
  StartRoutine(StopGameplaySound());
}

void SoundController::ExitArena() {
  if (engine::AudioSource* a = arena.get()) {
    a->clip = Clip(arenaClips, 0);
    a->Play();
    // Undoes the looping set by EnterArenaFight.
    a->loop = false;
  }
  StartRoutine(PlayGameplaySound());
}

engine::Routine SoundController::EnterArenaFight() {
  co_await engine::WaitSeconds(kFightDelay);
  if (engine::AudioSource* a = arena.get()) {
    a->clip = Clip(arenaClips, 1);
    a->Play();
    a->loop = true;
  }
}

engine::Routine SoundController::StopGameplaySound() {
  for (float volume : kFadeOut) {
    co_await engine::WaitSeconds(kFadeStep);
    // Fetched anew after each wait, since the source may be gone by then.
    if (engine::AudioSource* music = GameplaySound.get()) music->volume = volume;
  }
}

engine::Routine SoundController::PlayGameplaySound() {
  for (float volume : kFadeIn) {
    co_await engine::WaitSeconds(kFadeStep);
    if (engine::AudioSource* music = GameplaySound.get()) music->volume = volume;
  }
}

bool SoundController::WeaponHitSounds() {
  switch (_PlayerPrefs::GetCurrentLevelNumber()) {
    case 1:
    case 2:
    case 8:
    case 14:
      return false;
    default:
      return true;
  }
}

}  // namespace game
