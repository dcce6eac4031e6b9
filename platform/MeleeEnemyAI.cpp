#include "platform/MeleeEnemyAI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/model_look.h"
#include "engine/services.h"
#include "platform/EnemyCrowd.h"
#include "platform/Facing.h"
#include "platform/Listeners.h"
#include "platform/LiveClock.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"

namespace platform {

namespace {

// Where a blow meets a standing character, above its feet.
constexpr float kBlowHeight = 1.0f;
// A blow reaches only a target about as high as the striker.
constexpr float kHeightReach = 1.0f;
// A chasing enemy stops this close to its target rather than walk into it.
constexpr float kStandOff = 1.1f;
// A push is walked out over this long.
constexpr double kPushSeconds = 0.15;
// How far a landed blow pushes the player, and a block the enemy.
constexpr float kBlowPush = 0.3f;
constexpr float kRecoilPush = 0.4f;
// How fast a waiting enemy circles round its target.
constexpr float kCircleSpeed = 0.8f;

// Inside the zone's box, faces included.
bool Inside(const engine::Collider& zone, engine::Vec3 p) {
  const engine::Bounds b = zone.WorldBounds();
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
         p.z <= b.max.z;
}

float YawOf(const engine::SceneObject& o) { return engine::YawOf(o.Rotation()); }

float Fraction(double now, double from, double to) {
  return to > from ? static_cast<float>(std::clamp((now - from) / (to - from), 0.0, 1.0)) : 1.0f;
}

}  // namespace

MeleeEnemyAI::~MeleeEnemyAI() {
  if (engine::Services* services = engine::Services::Running()) {
    if (EnemyCrowd* crowd = services->Find<EnemyCrowd>()) crowd->Leave(*this);
  }
}

void MeleeEnemyAI::OnEnabled() {
  at_ = Object().Position();
  down_ = Dead();
  if (EnemyCrowd* crowd = EnemyCrowd::Running()) crowd->Join(*this, at_);
}

void MeleeEnemyAI::OnDisabled() {
  if (EnemyCrowd* crowd = EnemyCrowd::Running()) crowd->Leave(*this);
}

const std::vector<MeleeEnemyAI*>& MeleeEnemyAI::Live() {
  static const std::vector<MeleeEnemyAI*> none;
  EnemyCrowd* crowd = EnemyCrowd::Running();
  return crowd ? crowd->Members() : none;
}

// Where it stands and whether it is down, as the others see it.
void MeleeEnemyAI::SetPlace(engine::Vec3 at, bool down) {
  if (down != down_) {
    if (EnemyCrowd* crowd = EnemyCrowd::Running()) crowd->AttacksChanged();
  }
  at_ = at;
  down_ = down;
  if (EnemyCrowd* crowd = EnemyCrowd::Running()) crowd->Moved(*this, at);
}

bool MeleeEnemyAI::Attacking() const {
  return life_.state == State::WindUp || life_.state == State::Strike;
}

int MeleeEnemyAI::AttackersOf(const engine::SceneObject& t) {
  auto count = [&t] {
    int n = 0;
    for (const MeleeEnemyAI* ai : Live()) {
      n += ai->Attacking() && !ai->down_ && ai->target.get() == &t;
    }
    return n;
  };
  // The crowd counts again only when a state or a fall may have changed the count.
  EnemyCrowd* crowd = EnemyCrowd::Running();
  return crowd ? crowd->Attackers(&t, count) : count();
}

bool MeleeEnemyAI::SoundsForTag() const {
  const std::string& tag = Object().Tag();
  if (driver == Driver::MainMelee) return tag == "Enemy";
  return tag == "Enemy" || tag == "Boss";
}

MeleeCharacter* MeleeEnemyAI::Self() const {
  // The character is looked up once and followed by its handle: the enemies ask each other this
  // every frame. (The handle is read once per question: each read takes a hold on it.)
  if (MeleeCharacter* self = life_.self.get()) return self;
  life_.self = engine::Ref<MeleeCharacter>(Object().Get<MeleeCharacter>());
  return life_.self.get();
}

bool MeleeEnemyAI::Dead() const {
  const MeleeCharacter* self = Self();
  return self && self->IsDead();
}

void MeleeEnemyAI::Publish(engine::Operations& ops) {
  ops.Add("LaunchAttack", &MeleeEnemyAI::LaunchAttack);
}

void MeleeEnemyAI::LaunchAttack() {
  if (Dead()) return;
  ++life_.attacks;
  if (!SoundsForTag()) return;
  Raise(onAttackSound);
}

// The target is worth fighting: alive, and inside the zone or near.
bool MeleeEnemyAI::Wants(const engine::SceneObject& t, engine::Vec3 targetAt) const {
  if (!t.IsActive()) return false;
  // The target's character is looked up once per target and followed by its handle.
  // (The handle is read once: each read takes a hold on it.)
  const MeleeCharacter* c = life_.targetCharacterOf == &t ? life_.targetCharacter.get() : nullptr;
  if (!c) {
    life_.targetCharacterOf = &t;
    life_.targetCharacter = engine::Ref<MeleeCharacter>(t.Get<MeleeCharacter>());
    c = life_.targetCharacter.get();
  }
  if (c && c->IsDead()) return false;
  if (const engine::Collider* z = zone.get(); z && z->InWorld() && Inside(*z, targetAt)) {
    return true;
  }
  return Facing::GroundDistance(at_, targetAt) <= chaseRange;
}

void MeleeEnemyAI::Enter(State s, double now, double seconds) {
  if (EnemyCrowd* crowd = EnemyCrowd::Running()) crowd->AttacksChanged();
  life_.state = s;
  life_.stateStarted = now;
  life_.stateEnds = now + seconds;
  life_.waiting = false;
}

// A blow taken since the last frame: a push, and a flinch, unless the enemy is mid-attack: a
// weak blow does not stop a wind-up or a strike, a heavy one (a strong blow, a kick) interrupts
// a wind-up.
void MeleeEnemyAI::React(double now) {
  MeleeCharacter* self = Self();
  MeleeCharacter::Blow blow;
  if (!self || !self->TakePendingBlow(blow)) return;
  life_.pose.Flash();
  life_.push = blow.push;
  life_.pushEnds = now + kPushSeconds;
  if (self->IsDead()) return;
  switch (life_.state) {
    case State::WindUp:
      if (blow.heavy) {
        ++life_.interruptions;
        Enter(State::Flinch, now, kInterruptedSeconds);
      }
      break;
    case State::Strike:
      break;
    default:
      // A weak blow only jars it (its pose flinches); a heavy one staggers it.
      if (blow.heavy) Enter(State::Flinch, now, kFlinchSeconds);
      break;
  }
}

void MeleeEnemyAI::OnFrame() {
  if (!LiveWorld::Runs().enemiesFight) return;
  const double now = LiveClock::Now();
  const float dt = static_cast<float>(LiveClock::Delta());
  const engine::Vec3 before = Object().Position();
  engine::SceneObject* t = target.get();
  SetPlace(before, Dead());
  if (down_) {
    if (life_.downSince < 0) life_.downSince = now;
    life_.state = State::Idle;
    life_.waiting = false;
    // A felled enemy lies where it fell; a push from its last blow still carries it.
    MeleeCharacter::Blow blow;
    if (Self() && Self()->TakePendingBlow(blow)) life_.pose.Flash();
    if (dt > 0.0f) life_.motor.Step(Object(), engine::Vec3(0.0f), dt, /*stayOnGround=*/true);
    ShowPose(now, dt, before);
    return;
  }
  life_.downSince = -1;
  if (!(dt > 0.0f)) {  // paused, or a hit-stop: nothing acts
    ShowPose(now, 0.0f, before);
    return;
  }
  React(now);
  if (!t) {
    if (EnemyCrowd* crowd = EnemyCrowd::Running()) crowd->AttacksChanged();
    life_.state = State::Idle;
    ShowPose(now, dt, before);
    return;
  }
  // Both positions are read once: nothing below moves either before Walk.
  const engine::Vec3 targetAt = t->Position();
  const bool wants = Wants(*t, targetAt);
  switch (life_.state) {
    case State::Idle:
      if (wants) Enter(State::Chase, now);
      break;
    case State::Chase: {
      if (!wants) {
        Enter(State::Idle, now);
        break;
      }
      float distance = Facing::GroundDistance(at_, targetAt);
      if (distance <= attackRange && engine::TimeReached(now, life_.cooldownEnds) &&
          AttackersOf(*t) < kMaxAttackers) {
        TurnTowards(targetAt, dt);
        Enter(State::WindUp, now, windUpSeconds);
        LaunchAttack();
        break;
      }
      // Its turn has not come: it holds back and circles while two others attack.
      life_.waiting = distance <= waitRange + 0.5f && AttackersOf(*t) >= kMaxAttackers;
      Walk(targetAt, dt);
      ShowPose(now, dt, before);
      return;  // Walk has moved the enemy this frame
    }
    case State::WindUp:
      TurnTowards(targetAt, dt);
      if (engine::TimeReached(now, life_.stateEnds)) {
        Enter(State::Strike, now, strikeSeconds);
        Strike(*t, now);
      }
      break;
    case State::Strike:
      if (engine::TimeReached(now, life_.stateEnds)) {
        double jitter = cooldownJitter > 0
                            ? engine::Random::Range(0.0f, static_cast<float>(cooldownJitter))
                            : 0.0;
        life_.cooldownEnds = now + cooldownSeconds + jitter;
        Enter(State::Cooldown, now);
      }
      break;
    case State::Cooldown:
      if (engine::TimeReached(now, life_.cooldownEnds)) {
        Enter(wants ? State::Chase : State::Idle, now);
      }
      break;
    case State::Flinch:
      if (engine::TimeReached(now, life_.stateEnds)) Enter(wants ? State::Chase : State::Idle, now);
      break;
  }
  // Standing still, the enemy still falls and keeps apart from the others.
  Walk(targetAt, dt);
  ShowPose(now, dt, before);
}

void MeleeEnemyAI::Strike(engine::SceneObject& t, double now) {
  ++life_.strikes;
  engine::Vec3 self = Object().Position();
  engine::Vec3 at = t.Position();
  if (!Facing::InArc(self, YawOf(Object()), at, reach, frontDegrees)) return;
  if (std::fabs(at.y - self.y) > kHeightReach) return;
  MeleeController* guard = t.Get<MeleeController>();
  if (guard && guard->Evading()) return;  // rolled through it
  if (guard && guard->Blocking() && Facing::InArc(at, YawOf(t), self, reach, frontDegrees)) {
    engine::Vec3 up(0.0f, kBlowHeight, 0.0f);
    guard->PlayRecoilSound(self + up);
    guard->PlayDefenceSound(at + up);
    guard->Parried();
    // The blade glances off the guard: the enemy reels back, open for a moment.
    ++life_.recoils;
    life_.push = Facing::DirectionOf(YawOf(Object())) * -kRecoilPush;
    life_.pushEnds = now + kPushSeconds;
    life_.pose.Sparks();
    Enter(State::Flinch, now, kRecoilSeconds);
    return;
  }
  if (MeleeCharacter* c = t.Get<MeleeCharacter>()) {
    engine::Vec3 away = at - self;
    away.y = 0.0f;
    float d = std::sqrt(away.x * away.x + away.z * away.z);
    engine::Vec3 push = d > 1e-4f ? away / d * kBlowPush : engine::Vec3(0.0f);
    c->TakeBlow(damage, push, /*heavy=*/true);
  }
}

// From where it stands this frame (at_).
void MeleeEnemyAI::TurnTowards(engine::Vec3 at, float dt) {
  float yaw = YawOf(Object());
  float want = Facing::YawOf(at - at_, yaw);
  Object().SetEuler(
      engine::Vec3(0.0f, Facing::TurnTowards(yaw, want, turnDegreesPerSecond * dt), 0.0f));
}

// Chasing walks towards the target (or holds at the waiting ring and circles); every state keeps
// apart from the other enemies, walks out a push and falls; nobody walks off the ground.
void MeleeEnemyAI::Walk(engine::Vec3 targetAt, float dt) {
  const engine::Vec3 self = at_;
  engine::Vec3 velocity(0.0f);
  if (life_.state == State::Chase) {
    TurnTowards(targetAt, dt);
    engine::Vec3 to = targetAt - self;
    to.y = 0.0f;
    float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (life_.waiting) {
      engine::Vec3 in = distance > 1e-4f ? to / distance : engine::Vec3(0.0f);
      engine::Vec3 round(in.z, 0.0f, -in.x);
      velocity = in * std::clamp(distance - waitRange, -1.0f, 1.0f) * speed + round * kCircleSpeed;
    } else if (distance > kStandOff) {
      velocity = to / distance * speed;
    }
  } else if (life_.state == State::Cooldown) {
    // Between blows it keeps close, warily, without closing all the way.
    engine::Vec3 to = targetAt - self;
    to.y = 0.0f;
    float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance > attackRange && distance < waitRange + 1.0f) {
      TurnTowards(targetAt, dt);
      velocity = to / distance * (speed * 0.5f);
    }
  }
  const auto& live = Live();
  EnemyCrowd* crowd = EnemyCrowd::Running();
  const int meAt = crowd ? crowd->IndexOf(*this) : -1;
  const size_t me = meAt < 0 ? live.size() : static_cast<size_t>(meAt);
  // Only the neighbours the crowd's grid finds, in list order: the same sum as a walk over all.
  static const std::vector<std::uint32_t> nobody;
  const std::vector<std::uint32_t>& near = crowd ? crowd->Near(self, keepApart) : nobody;
  for (std::uint32_t i : near) {
    const MeleeEnemyAI* other = live[i];
    // What the other enemy was at its own last update: read without a lookup per pair.
    if (other == this || other->down_) continue;
    engine::Vec3 away = self - other->at_;
    away.y = 0.0f;
    float d = std::sqrt(away.x * away.x + away.z * away.z);
    if (d >= keepApart) continue;
    // Two enemies on one spot part along x, by their order: the run stays deterministic.
    engine::Vec3 dir = d > 1e-4f ? away / d : engine::Vec3(i < me ? 1.0f : -1.0f, 0.0f, 0.0f);
    velocity += dir * (speed * (keepApart - d) / keepApart);
  }
  if (LiveClock::Now() < life_.pushEnds) velocity += life_.push / static_cast<float>(kPushSeconds);
  life_.motor.Step(Object(), velocity, dt, /*stayOnGround=*/true);
  SetPlace(Object().Position(), down_);
}

void MeleeEnemyAI::ShowPose(double now, float dt, engine::Vec3 before) {
  using engine::ModelAction;
  ModelAction action = ModelAction::Idle;
  float phase = 0.0f;
  float speed = 0.0f;
  if (dt > 0.0f) speed = Facing::GroundDistance(before, Object().Position()) / dt;
  if (down_) {
    action = ModelAction::Dead;
    phase = Fraction(now, life_.downSince, life_.downSince + kFallSeconds);
  } else {
    switch (life_.state) {
      case State::WindUp:
        action = ModelAction::WindUp;
        phase = Fraction(now, life_.stateStarted, life_.stateEnds);
        break;
      case State::Strike:
        action = ModelAction::Strike;
        phase = Fraction(now, life_.stateStarted, life_.stateEnds);
        break;
      case State::Flinch:
        action = ModelAction::Hit;
        phase = Fraction(now, life_.stateStarted, life_.stateEnds);
        break;
      default:
        action = speed > 0.2f ? ModelAction::Move : ModelAction::Idle;
        break;
    }
  }
  // A hit-stop holds the pose, and the speed the enemy had.
  if (!(dt > 0.0f)) {
    if (const engine::ModelPose* pose = life_.pose.Pose()) speed = pose->speed;
  }
  life_.pose.Show(Object(), action, phase, speed, /*swordDrawn=*/true, dt);
}

}  // namespace platform
