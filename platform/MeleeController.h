#pragma once
// Stand-in for the melee character controller on the player: the player's actions (weak attack,
// strong attack, block, drawing and sheathing the sword), the player's weapon hitting another
// character, the combat sounds, and the choice of the third-person camera's state every frame.
// The game adds its rules here through the hooks below: when a weapon hit sounds, when the camera
// keeps its state, and when the player holds still.
//
// In a live world (LiveWorld) the controller also moves the player, once a frame in scaled time:
// the move input (MoveInput: the move pad, W A S D, `move X Y`) relative to the camera's heading
// walks it at `walkSpeed` (`rideSpeed` on the horse), turning it to face the move, with gravity,
// through the solid boxes (CharacterMotor). Keys: J weak attack, K strong attack, L block while
// held, E mount or dismount the horse within its `reach`. A swing (weak: 10 damage over 0.35 s,
// strong: 25 over 0.8 s) hits, once, every other live character within `swingReach` inside the
// `swingArcDegrees` in front, through HitWith; no swing starts behind a raised guard, and a
// swinging sword is no guard; it raises onSwingStart when it begins and
// onSwingEnd when it is over (the scene data binds the sword trail to them). The `sword` object
// sweeps across the arc over the swing and goes back to rest (SwordSwing), so the trail draws the
// blade's path. A dead player, or one the game holds still, does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "platform/CharacterMotor.h"
#include "platform/MeleeCamera.h"
#include "platform/SwordSwing.h"

namespace platform {

class HorseController;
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

  // The game's rules. Unset: every hit sounds; the camera never keeps its state; the player never
  // holds still.
  std::function<bool()> hitSoundRule;
  std::function<bool()> keepCameraState;
  std::function<bool()> holdStill;

  // Designer-set, for the live world.
  float walkSpeed = 4.0f;
  float rideSpeed = 9.0f;
  float turnDegreesPerSecond = 720.0f;
  float swingReach = 2.0f;
  float swingArcDegrees = 120.0f;
  engine::Ref<HorseController> horse;
  // The sword the player holds, a child of the player: a swing moves it.
  engine::Ref<engine::SceneObject> sword;
  std::vector<engine::Listener> onSwingStart;
  std::vector<engine::Listener> onSwingEnd;

  struct Swing {
    float damage;
    double seconds;
  };
  // The player's keys, named once: the input looks them up by name every frame.
  static inline const std::string kWeakKey = "J";
  static inline const std::string kStrongKey = "K";
  static inline const std::string kBlockKey = "L";
  static inline const std::string kMountKey = "E";
  static constexpr Swing kWeakSwing{10.0f, 0.35};
  static constexpr Swing kStrongSwing{25.0f, 0.8};
  // The blow lands this far through a swing.
  static constexpr double kImpactFraction = 0.4;
  // A `player.block` (the block button) raises the guard this long; the L key while held.
  static constexpr double kBlockSeconds = 0.5;

  // The player's actions (also published for the on-screen buttons); a dead player does none of
  // them.
  void WeakAttack();
  void StrongAttack();
  void Block();
  void ToggleSword();
  bool SwordDrawn() const { return swordDrawn_; }
  // Live world: a swing under way, the guard up, the player on the horse.
  bool Swinging() const { return swinging_; }
  SwordSwing::Phase SwordPhase() const { return swordSwing_.CurrentPhase(); }
  bool Blocking() const;
  bool Riding() const;
  // Live world: mounts the horse when it is within reach (or dismounts); false when it cannot.
  bool ToggleMount();
  // The same for an on-screen mount button (published as "Mount"); nothing in a scripted world.
  void Mount();

  // The player's weapon hits `target` for `damage`: the hit sound (when the rule lets it), the
  // target's hit, and the hit-dealt notification. A dead target, or the player's own character,
  // is not hit.
  void HitWith(MeleeCharacter& target, float damage);
  // A weapon recoiling from a block, and a blow stopped by the player's block: sounded in every
  // level.
  void PlayRecoilSound(engine::Vec3 at);
  void PlayDefenceSound(engine::Vec3 at);

  // The camera-state choice, then the live world's moves.
  void OnFrame() override;
  void Publish(engine::Operations& ops) override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool Alive() const;
  void PlayHitSound(engine::Vec3 at);
  void ChooseCameraState();
  void Live();
  void StartSwing(const Swing& swing);
  // A weak or strong attack: a swing in the live world, unless one is under way or the guard is
  // up, and the attack's listeners either way.
  void Attack(const Swing& swing, const std::vector<engine::Listener>& listeners);
  void AdvanceSwing(double now);
  void LandSwing();
  void Walk(float dt);
  bool swordDrawn_ = false;

  CharacterMotor motor_;
  SwordSwing swordSwing_;
  bool liveStarted_ = false;
  bool swinging_ = false;
  bool swingLanded_ = false;
  float swingDamage_ = 0;
  double swingImpact_ = 0;
  double swingEnds_ = 0;
  double blockEnds_ = -1;
};

}  // namespace platform
