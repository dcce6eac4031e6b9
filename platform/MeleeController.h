#pragma once
// Stand-in for the melee character controller on the player: the player's actions (weak attack,
// strong attack, block, drawing and sheathing the sword), the player's weapon hitting another
// character, the combat sounds, and the choice of the third-person camera's state every frame.
// The game adds two rules here through the hooks below: when a weapon hit sounds, and when the
// camera keeps its state.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "platform/MeleeCamera.h"

namespace platform {

class MeleeCharacter;

class MeleeController : public engine::Behaviour {
 public:
  // Designer-set.
  engine::Ref<MeleeCamera> camera;
  // The audio template copied at each weapon hit, and the clips picked from at random.
  std::shared_ptr<engine::SceneObject> hitAudio;
  std::vector<std::shared_ptr<engine::AudioClip>> hitEffects;
  std::vector<std::shared_ptr<engine::AudioClip>> recoilSounds;
  std::vector<std::shared_ptr<engine::AudioClip>> defenceSounds;
  std::vector<engine::Listener> onHitDealt;
  std::vector<engine::Listener> onWeakAttack;
  std::vector<engine::Listener> onStrongAttack;
  std::vector<engine::Listener> onBlock;
  std::vector<engine::Listener> onDrawSheathe;
  bool crouching = false;
  bool strafing = false;

  // The game's rules. Unset: every hit sounds; the camera never keeps its state.
  std::function<bool()> hitSoundRule;
  std::function<bool()> keepCameraState;

  // The player's actions (also published for the on-screen buttons); a dead player does none of
  // them.
  void WeakAttack();
  void StrongAttack();
  void Block();
  void ToggleSword();
  bool SwordDrawn() const { return swordDrawn_; }

  // The player's weapon hits `target` for `damage`: the hit sound (when the rule lets it), the
  // target's hit, and the hit-dealt notification. A dead target, or the player's own character,
  // is not hit.
  void HitWith(MeleeCharacter& target, float damage);
  // A weapon recoiling from a block, and a blow stopped by the player's block: sounded in every
  // level.
  void PlayRecoilSound(engine::Vec3 at);
  void PlayDefenceSound(engine::Vec3 at);

  // The camera-state choice.
  void OnFrame() override;
  void Publish(engine::Operations& ops) override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool Alive() const;
  void PlayHitSound(engine::Vec3 at);
  bool swordDrawn_ = false;
};

}  // namespace platform
