#pragma once
// The gameplay scene's sound board: short effects on request (player hit, enemy hit, enemy death,
// sword drawn or put away) and the arena music, which takes over from the level music while the
// player is inside an arena zone. The level music's volume doubles as the arena state: above 0,
// the level music is audible and an arena may be entered.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace game {

class SoundController : public engine::Behaviour {
 public:
  static engine::Ref<SoundController> Static;

  // Designer-set.
  engine::Ref<engine::AudioSource> GameplaySound;
  engine::Ref<engine::AudioSource> playerDead;
  engine::Ref<engine::AudioSource> enemyDead;
  engine::Ref<engine::AudioSource> levelWin;
  engine::Ref<engine::AudioSource> levelFail;
  engine::Ref<engine::AudioSource> playerHit;
  engine::Ref<engine::AudioSource> enemyHit;
  engine::Ref<engine::AudioSource> equip;
  engine::Ref<engine::AudioSource> arena;
  std::vector<std::shared_ptr<engine::AudioClip>> enemyDeadClips;
  std::vector<std::shared_ptr<engine::AudioClip>> equipedClips;
  std::vector<std::shared_ptr<engine::AudioClip>> arenaClips;

  void OnFirstActivation() override;
  void Publish(engine::Operations& ops) override;

  void PlayerGotHit();
  void EnemyGotHit();
  void EnemyDeadSound();
  void SwordEquipedSound();
  void EnterArena();
  void ExitArena();

  // The game's rule for the character controller's weapon-hit sound: silent in levels 1, 2, 8
  // and 14 (recoil and defence sounds are not affected).
  static bool WeaponHitSounds();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine EnterArenaFight();
  engine::Routine StopGameplaySound();
  engine::Routine PlayGameplaySound();
  static void PlayIfSilent(engine::AudioSource* source);
  std::shared_ptr<engine::AudioClip> Clip(
      const std::vector<std::shared_ptr<engine::AudioClip>>& list, size_t index) const;

  int num = 0;
  bool equiped = false;
};

}  // namespace game
