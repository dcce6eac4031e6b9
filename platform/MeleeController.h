#pragma once
// Stand-in for the melee character controller on the player: the player's actions (weak attack,
// strong attack, block, drawing and sheathing the sword), the player's weapon hitting another
// character, the combat sounds, and the choice of the third-person camera's state every frame.
// The game adds its rules here through the hooks below: when a weapon hit sounds, when the camera
// keeps its state, and when the player holds still.
//
// In a live world (LiveWorld::Runs().playerActs) the controller also moves the player, once a frame
// in the live world's time (LiveClock: a hit-stop pauses it): the move input (MoveInput: the move
// pad, W A S D, `move X Y`) relative to the camera's heading walks it at `walkSpeed`
// (`sprintFactor` times that while sprinting), turning it to face the move, with gravity, through
// the solid boxes (CharacterMotor). On the horse the same input steers: the horse turns towards the
// move at `rideTurnDegreesPerSecond` and goes forward at its gait (`rideSpeed` at a trot,
// `runSpeed` at a run), stops where the ground ends ahead of it (horses refuse cliffs), and turns
// away from a wall it runs along.
//
// The actions (operations for the on-screen buttons, and keys):
//   WeakAttack (J), StrongAttack (K): a swing (weak: 10 damage over 0.35 s, strong: 25 over
//     0.8 s) hits, once, the characters within `swingReach` inside the `swingArcDegrees` in
//     front and within 1 m of the player's height (a weak cut the nearest of them, a strong one
//     all of them), pushing them back a little; the blow lands 40% through, the rest is the
//     swing's recovery, open to blows. No swing starts behind a raised guard, and a swinging
//     sword is no guard. A strong blow interrupts an enemy's wind-up, a weak one does not.
//     onSwingStart and onSwingEnd frame it (the scene data binds the sword trail to them); the
//     `sword` object sweeps across the arc (SwordSwing);
//   Block (L while held; the operation with 1 holds it, 0 lets go, and 0 while not held raises
//     it for 0.5 s): a blow from in front is stopped, with sparks, and its attacker reels back;
//   Kick (F): 0.45 s; 0.15 s in, the nearest character within 1.5 m in front takes 5 damage, is
//     pushed back 1 m and has its wind-up interrupted;
//   Roll (C): 3 m in 0.4 s along the move input (or ahead); no blow lands during it;
//   Jump (Space): a hop of 0.6 m from the ground (it clears 0.5 m);
//   Sprint (Left Shift while held; the operation with 1 or 0): 1.6 times the walking speed;
//   ToggleSword; Mount (E): mounts the horse within its `reach` with no wall between, or gets
//     down beside it where the player can stand (on ground, no wall in the way); else it is
//     refused and LastRefusal() says why.
// A press while an action is under way is kept if it comes in the action's last 0.2 s (or
// during a hit-stop) and acted on once the action is over; earlier ones are dropped. A blow that
// lands on the player makes it flinch (its pose), pushes it back a little, and flashes the
// screen's edge and shakes the camera (ViewEffects on the camera's object). The controller keeps
// the player's ModelPose up to date. A dead player, or one the game holds still, does nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "platform/CharacterMotor.h"
#include "platform/FreshOnCopy.h"
#include "platform/MeleeCamera.h"
#include "platform/PoseKeeper.h"
#include "platform/SwordSwing.h"

namespace engine {
class ViewEffects;
}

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
  float sprintFactor = 1.6f;
  float rideSpeed = 9.0f;  // at a trot
  float runSpeed = 14.0f;  // at a run
  float turnDegreesPerSecond = 720.0f;
  float rideTurnDegreesPerSecond = 180.0f;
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
    bool heavy;  // interrupts a wind-up
  };
  // The player's keys, named once: the input looks them up by name every frame.
  static inline const std::string kWeakKey = "J";
  static inline const std::string kStrongKey = "K";
  static inline const std::string kBlockKey = "L";
  static inline const std::string kMountKey = "E";
  static inline const std::string kKickKey = "F";
  static inline const std::string kRollKey = "C";
  static inline const std::string kJumpKey = "Space";
  static inline const std::string kSprintKey = "Left Shift";
  static constexpr Swing kWeakSwing{10.0f, 0.35, false};
  static constexpr Swing kStrongSwing{25.0f, 0.8, true};
  // The blow lands this far through a swing.
  static constexpr double kImpactFraction = 0.4;
  // A `player.block` (the block button) raises the guard this long; the L key while held.
  static constexpr double kBlockSeconds = 0.5;
  // The kick, the roll and the hop.
  static constexpr double kKickSeconds = 0.45;
  static constexpr double kKickImpact = 0.15;
  static constexpr float kKickDamage = 5.0f;
  static constexpr float kKickReach = 1.5f;
  static constexpr float kKickPush = 1.0f;
  static constexpr double kRollSeconds = 0.4;
  static constexpr float kRollDistance = 3.0f;
  static constexpr float kJumpHeight = 0.6f;
  // A press this close to the end of an action waits for it.
  static constexpr double kBufferSeconds = 0.2;
  // A blow taken: the flinch, the push, and the camera's effects.
  static constexpr double kFlinchSeconds = 0.3;
  static constexpr float kHitPush = 0.3f;
  static constexpr float kShakeMetres = 0.12f;

  // The player's actions (also published for the on-screen buttons); a dead player does none of
  // them.
  void WeakAttack();
  void StrongAttack();
  void Block();
  // The block button held (1) or let go (0); see above.
  void BlockHeld(int down);
  void Kick();
  void Roll();
  void Jump();
  void Sprint(int on);
  void ToggleSword();
  bool SwordDrawn() const { return swordDrawn_; }
  // Live world: a swing under way, the guard up, the player on the horse.
  bool Swinging() const { return swinging_; }
  SwordSwing::Phase SwordPhase() const { return swordSwing_.CurrentPhase(); }
  bool Blocking() const;
  bool Riding() const;
  bool Kicking() const { return action_.kind == Action::Kick; }
  bool Rolling() const { return action_.kind == Action::Roll; }
  // No blow lands on the player now (it rolls).
  bool Evading() const { return Rolling(); }
  bool Sprinting() const;
  // How many blows the guard stopped, rolls and kicks, since the controller started.
  int Parries() const { return counts_.parries; }
  int Rolls() const { return counts_.rolls; }
  int Kicks() const { return counts_.kicks; }
  // Why the last mount or dismount was refused (empty when it was not).
  const std::string& LastRefusal() const { return refusal_; }
  // A blow stopped by the guard: the sword throws sparks.
  void Parried();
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
  void Ride(float dt);
  bool Dismount();
  bool ClearWay(engine::Vec3 move, bool needGround) const;
  // The actions besides swings.
  enum class Queued { None, Weak, Strong, Kick, Roll };
  bool Busy() const;
  double BusyUntil() const;
  bool Hold(Queued what);
  void RunQueued();
  void StartKick();
  void StartRoll();
  void AdvanceAction(double now);
  void LandKick();
  void React(double now);
  void ShowPose(double now, float dt, engine::Vec3 before);
  void ShowEffects();
  bool Reaches(const MeleeCharacter& c, float reach, float arc) const;
  bool swordDrawn_ = false;

  CharacterMotor motor_;
  SwordSwing swordSwing_;
  bool liveStarted_ = false;
  bool swinging_ = false;
  bool swingLanded_ = false;
  bool swingStrong_ = false;
  float swingDamage_ = 0;
  double swingStarted_ = 0;
  double swingImpact_ = 0;
  double swingEnds_ = 0;
  double blockEnds_ = -1;
  bool blockHeld_ = false;
  bool sprintHeld_ = false;
  struct Action {
    enum Kind { None, Kick, Roll } kind = None;
    double started = 0;
    double ends = 0;
    bool landed = false;
    engine::Vec3 velocity{0.0f};  // a roll's
  };
  Action action_;
  double rollAgain_ = 0;
  Queued queued_ = Queued::None;
  double flinchEnds_ = -1;
  double flinchStarted_ = 0;
  engine::Vec3 push_{0.0f};
  double pushEnds_ = 0;
  double jumpStarted_ = -1;
  double downSince_ = -1;
  bool wallAhead_ = false;  // the ride ran into a wall last frame
  float wallTurn_ = 1.0f;   // and turns away from it this way
  struct Counts {
    int parries = 0;
    int rolls = 0;
    int kicks = 0;
  };
  Counts counts_;
  std::string refusal_;
  PoseKeeper pose_;
  struct Effects {
    engine::Ref<engine::ViewEffects> view;
    float flash = 0.0f;
    float shake = 0.0f;
  };
  FreshOnCopy<Effects> effects_;
};

}  // namespace platform
