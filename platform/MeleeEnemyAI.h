#pragma once
// Stand-in for the melee controller's enemy AI. Its standard melee attack (the one its melee
// settings choose, not a scripted attack number) asks the enemy's attack-sound handler to play,
// by tag: the main melee AI only for enemies tagged "Enemy", the simpler AI animator for "Enemy"
// or "Boss". A scripted attack (LaunchAttack, `enemy.attack`) deals no damage.
//
// In a live world (LiveWorld::Runs().enemiesFight) the enemy fights on its own, in states, all
// timed in the live world's time (LiveClock, which a hit-stop pauses):
//   idle      until the target is inside the enemy's arena zone or within `chaseRange`;
//   chase     walks towards the target (keeping apart from other enemies) and turns to face it;
//             within `attackRange`, once the cooldown is over, it winds up, unless two enemies
//             already attack the same target: then it waits its turn, circling at `waitRange`;
//   wind-up   the standard melee attack begins: the attack sound is asked for, as LaunchAttack
//             does, and the weapon is raised (the telegraph); `windUpSeconds` later it strikes.
//             A weak blow does not stop a wind-up; a strong blow or a kick interrupts it;
//   strike    the blow lands on the target for `damage` if the target is still within `reach`,
//             in front and within 1 m of the enemy's height, and is not rolling, unless the
//             target blocks facing the enemy: then the target's controller sounds the recoil and
//             the defence, its sword throws sparks, and the enemy recoils; the blow follows
//             through for `strikeSeconds`;
//   cooldown  `cooldownSeconds` plus a jitter drawn from the engine's seeded random numbers, up
//             to `cooldownJitter`; then chase again;
//   flinch    a blow that lands (outside a wind-up and a strike) or a recoil staggers it for a
//             moment: it stands, pushed back a little, then goes back to the chase.
// An enemy never walks off the ground: it stops at an edge. A dead enemy falls and lies (its
// pose); one whose target is dead or gone stands idle. The enemy keeps its ModelPose (when its
// object has one) up to date every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "platform/CharacterMotor.h"
#include "platform/FreshOnCopy.h"
#include "platform/PoseKeeper.h"

namespace platform {

class MeleeCharacter;

class MeleeEnemyAI : public engine::Behaviour {
 public:
  enum class Driver { MainMelee, SimpleAnimator };
  enum class State { Idle, Chase, WindUp, Strike, Cooldown, Flinch };

  // At most this many enemies attack one target at once (wind up or strike).
  static constexpr int kMaxAttackers = 2;
  // How long a landed blow and a recoil stagger, and how long a falling enemy takes to lie.
  static constexpr double kFlinchSeconds = 0.3;
  static constexpr double kInterruptedSeconds = 0.6;
  static constexpr double kRecoilSeconds = 0.5;
  static constexpr double kFallSeconds = 0.6;

  // Designer-set.
  Driver driver = Driver::MainMelee;
  // The attack listener: bound to the enemy's attack-sound handler. Raised for each standard
  // melee attack, when the tag rule above lets it.
  std::vector<engine::Listener> onAttackSound;
  // The live world's fight: whom it fights, and the arena zone it guards.
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::Collider> zone;
  float chaseRange = 8.0f;
  float attackRange = 1.5f;
  float waitRange = 2.8f;  // where it circles while others attack
  float reach = 1.8f;
  float damage = 10.0f;
  float speed = 3.0f;
  float frontDegrees = 120.0f;  // the arc in front that a blow reaches, and a block covers
  float keepApart = 1.5f;       // from other enemies
  float turnDegreesPerSecond = 540.0f;
  double windUpSeconds = 0.4;
  double strikeSeconds = 0.2;
  double cooldownSeconds = 1.5;
  double cooldownJitter = 0.5;

  // The standard melee attack (also published). A dead enemy does not attack.
  void LaunchAttack();
  void Publish(engine::Operations& ops) override;
  int Attacks() const { return life_.attacks; }
  int Strikes() const { return life_.strikes; }
  // Live world: wind-ups cut short by a strong blow or a kick, and blows stopped by a block.
  int Interruptions() const { return life_.interruptions; }
  int Recoils() const { return life_.recoils; }
  State CurrentState() const { return life_.state; }
  // Chasing but holding back at `waitRange` until fewer than two enemies attack its target.
  bool Waiting() const { return life_.waiting; }
  // Winding up or striking.
  bool Attacking() const;

  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  ~MeleeEnemyAI() override;

  // The enemies whose objects are active, in the order they became so.
  static const std::vector<MeleeEnemyAI*>& Live();
  // How many live enemies attack `t` now.
  static int AttackersOf(const engine::SceneObject& t);

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool SoundsForTag() const;
  bool Dead() const;
  MeleeCharacter* Self() const;
  bool Wants(const engine::SceneObject& t, engine::Vec3 targetAt) const;
  void Enter(State s, double now, double seconds = 0);
  void React(double now);
  void Strike(engine::SceneObject& t, double now);
  void Walk(engine::Vec3 targetAt, float dt);
  void TurnTowards(engine::Vec3 at, float dt);
  void ShowPose(double now, float dt, engine::Vec3 before);
  void SetPlace(engine::Vec3 at, bool down);

  // A run's state: a copy starts a fresh life, with none of it (and none of its handles).
  struct Life {
    int attacks = 0;
    int strikes = 0;
    int interruptions = 0;
    int recoils = 0;
    State state = State::Idle;
    double stateStarted = 0;
    double stateEnds = 0;
    double cooldownEnds = 0;
    double downSince = -1;
    bool waiting = false;
    // A push (a blow, a kick, a recoil) still to be walked out, and until when.
    engine::Vec3 push{0.0f};
    double pushEnds = 0;
    CharacterMotor motor;
    PoseKeeper pose;
    // Looked up once and followed by their handles.
    engine::Ref<MeleeCharacter> self;
    engine::Ref<MeleeCharacter> targetCharacter;
    const engine::SceneObject* targetCharacterOf = nullptr;
  };
  mutable FreshOnCopy<Life> life_;
  // Where it stood and whether it was down at its last update, for the others to keep apart from.
  engine::Vec3 at_{0.0f};
  bool down_ = false;
  // Its place in the crowd's list, kept by the crowd (a copy's is checked before use).
  friend class EnemyCrowd;
  int crowdIndex_ = -1;
};

}  // namespace platform
