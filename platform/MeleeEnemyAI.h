#pragma once
// Stand-in for the melee controller's enemy AI. Its standard melee attack (the one its melee
// settings choose, not a scripted attack number) asks the enemy's attack-sound handler to play,
// by tag: the main melee AI only for enemies tagged "Enemy", the simpler AI animator for "Enemy"
// or "Boss". A scripted attack (LaunchAttack, `enemy.attack`) deals no damage.
//
// In a live world (LiveWorld) the enemy fights on its own, in states:
//   idle      until the target is inside the enemy's arena zone or within `chaseRange`;
//   chase     walks towards the target (keeping apart from other enemies) and turns to face it;
//             within `attackRange`, once the cooldown is over, it winds up;
//   wind-up   the standard melee attack begins: the attack sound is asked for, as LaunchAttack
//             does; `windUpSeconds` later it strikes;
//   strike    the blow lands on the target for `damage` if the target is still within `reach`
//             and in front, unless the target blocks facing the enemy (then the target's
//             controller sounds the recoil and the defence instead); the blow follows through for
//             `strikeSeconds`;
//   cooldown  `cooldownSeconds` plus a jitter drawn from the engine's seeded random numbers, up
//             to `cooldownJitter`; then chase again.
// A dead enemy, or one whose target is dead or gone, stands idle. All times are scaled game time.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "platform/CharacterMotor.h"

namespace platform {

class MeleeCharacter;

class MeleeEnemyAI : public engine::Behaviour {
 public:
  enum class Driver { MainMelee, SimpleAnimator };
  enum class State { Idle, Chase, WindUp, Strike, Cooldown };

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
  int Attacks() const { return attacks_; }
  int Strikes() const { return strikes_; }
  State CurrentState() const { return state_; }

  void OnFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  ~MeleeEnemyAI() override;

  // The enemies whose objects are active, in the order they became so.
  static const std::vector<MeleeEnemyAI*>& Live();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool SoundsForTag() const;
  bool Dead() const;
  bool Wants(const engine::SceneObject& t, engine::Vec3 targetAt) const;
  void Enter(State s, double now, double seconds = 0);
  void Strike(engine::SceneObject& t);
  void Walk(engine::Vec3 targetAt, float dt);
  void TurnTowards(engine::Vec3 at, float dt);

  int attacks_ = 0;
  int strikes_ = 0;
  State state_ = State::Idle;
  double stateEnds_ = 0;
  double cooldownEnds_ = 0;
  CharacterMotor motor_;
  mutable engine::Ref<MeleeCharacter> self_;
  mutable engine::Ref<MeleeCharacter> targetCharacter_;
  mutable const engine::SceneObject* targetCharacterOf_ = nullptr;
  // Where it stood and whether it was down at its last update, for the others to keep apart from.
  engine::Vec3 at_{0.0f};
  bool down_ = false;
};

}  // namespace platform
