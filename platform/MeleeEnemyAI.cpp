#include "platform/MeleeEnemyAI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "platform/EnabledSet.h"
#include "platform/Facing.h"
#include "platform/Listeners.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"

namespace platform {

namespace {

// Where a blow meets a standing character, above its feet.
constexpr float kBlowHeight = 1.0f;
// A chasing enemy stops this close to its target rather than walk into it.
constexpr float kStandOff = 1.1f;

// Inside the zone's box, faces included.
bool Inside(const engine::Collider& zone, engine::Vec3 p) {
  const engine::Bounds b = zone.WorldBounds();
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
         p.z <= b.max.z;
}

float YawOf(const engine::SceneObject& o) { return o.Euler().y; }

}  // namespace

using Enabled = EnabledSet<MeleeEnemyAI>;

MeleeEnemyAI::~MeleeEnemyAI() { Enabled::Leave(*this); }

void MeleeEnemyAI::OnEnabled() {
  at_ = Object().Position();
  down_ = Dead();
  Enabled::Join(*this);
}

void MeleeEnemyAI::OnDisabled() { Enabled::Leave(*this); }

const std::vector<MeleeEnemyAI*>& MeleeEnemyAI::Live() { return Enabled::Items(); }

bool MeleeEnemyAI::SoundsForTag() const {
  const std::string& tag = Object().Tag();
  if (driver == Driver::MainMelee) return tag == "Enemy";
  return tag == "Enemy" || tag == "Boss";
}

bool MeleeEnemyAI::Dead() const {
  // The character is looked up once and followed by its handle: the enemies ask each other this
  // every frame.
  if (!self_) self_ = engine::Ref<MeleeCharacter>(Object().Get<MeleeCharacter>());
  const MeleeCharacter* self = self_.get();
  return self && self->IsDead();
}

void MeleeEnemyAI::Publish(engine::Operations& ops) {
  ops.Add("LaunchAttack", &MeleeEnemyAI::LaunchAttack);
}

void MeleeEnemyAI::LaunchAttack() {
  if (Dead()) return;
  ++attacks_;
  if (!SoundsForTag()) return;
  Raise(onAttackSound);
}

// The target is worth fighting: alive, and inside the zone or near.
bool MeleeEnemyAI::Wants(const engine::SceneObject& t, engine::Vec3 targetAt) const {
  if (!t.IsActive()) return false;
  // The target's character is looked up once per target and followed by its handle.
  if (targetCharacterOf_ != &t || !targetCharacter_) {
    targetCharacterOf_ = &t;
    targetCharacter_ = engine::Ref<MeleeCharacter>(t.Get<MeleeCharacter>());
  }
  if (const MeleeCharacter* c = targetCharacter_.get(); c && c->IsDead()) return false;
  if (const engine::Collider* z = zone.get(); z && z->InWorld() && Inside(*z, targetAt)) {
    return true;
  }
  return Facing::GroundDistance(at_, targetAt) <= chaseRange;
}

void MeleeEnemyAI::Enter(State s, double now, double seconds) {
  state_ = s;
  stateEnds_ = now + seconds;
}

void MeleeEnemyAI::OnFrame() {
  if (!LiveWorld::Enabled()) return;
  const double now = engine::Time::Now();
  const float dt = static_cast<float>(engine::Time::Delta());
  engine::SceneObject* t = target.get();
  down_ = Dead();
  at_ = Object().Position();
  if (down_ || !t) {
    state_ = State::Idle;
    return;
  }
  // Both positions are read once: nothing below moves either before Walk.
  const engine::Vec3 targetAt = t->Position();
  const bool wants = Wants(*t, targetAt);
  switch (state_) {
    case State::Idle:
      if (wants) Enter(State::Chase, now);
      break;
    case State::Chase: {
      if (!wants) {
        Enter(State::Idle, now);
        break;
      }
      float distance = Facing::GroundDistance(at_, targetAt);
      if (distance <= attackRange && engine::TimeReached(now, cooldownEnds_)) {
        TurnTowards(targetAt, dt);
        Enter(State::WindUp, now, windUpSeconds);
        LaunchAttack();
        break;
      }
      Walk(targetAt, dt);
      return;  // Walk has moved the enemy this frame
    }
    case State::WindUp:
      TurnTowards(targetAt, dt);
      if (engine::TimeReached(now, stateEnds_)) {
        Enter(State::Strike, now, strikeSeconds);
        Strike(*t);
      }
      break;
    case State::Strike:
      if (engine::TimeReached(now, stateEnds_)) {
        double jitter = cooldownJitter > 0
                            ? engine::Random::Range(0.0f, static_cast<float>(cooldownJitter))
                            : 0.0;
        cooldownEnds_ = now + cooldownSeconds + jitter;
        Enter(State::Cooldown, now);
      }
      break;
    case State::Cooldown:
      if (engine::TimeReached(now, cooldownEnds_)) Enter(wants ? State::Chase : State::Idle, now);
      break;
  }
  // Standing still, the enemy still falls and keeps apart from the others.
  Walk(targetAt, dt);
}

void MeleeEnemyAI::Strike(engine::SceneObject& t) {
  ++strikes_;
  engine::Vec3 self = Object().Position();
  if (!Facing::InArc(self, YawOf(Object()), t.Position(), reach, frontDegrees)) return;
  MeleeController* guard = t.Get<MeleeController>();
  if (guard && guard->Blocking() &&
      Facing::InArc(t.Position(), YawOf(t), self, reach, frontDegrees)) {
    engine::Vec3 up(0.0f, kBlowHeight, 0.0f);
    guard->PlayRecoilSound(self + up);
    guard->PlayDefenceSound(t.Position() + up);
    return;
  }
  if (MeleeCharacter* c = t.Get<MeleeCharacter>()) c->TakeDamage(damage);
}

// From where it stands this frame (at_).
void MeleeEnemyAI::TurnTowards(engine::Vec3 at, float dt) {
  float yaw = YawOf(Object());
  float want = Facing::YawOf(at - at_, yaw);
  Object().SetEuler(
      engine::Vec3(0.0f, Facing::TurnTowards(yaw, want, turnDegreesPerSecond * dt), 0.0f));
}

// Chasing walks towards the target; every state keeps apart from the other enemies and falls.
void MeleeEnemyAI::Walk(engine::Vec3 targetAt, float dt) {
  const engine::Vec3 self = at_;
  engine::Vec3 velocity(0.0f);
  if (state_ == State::Chase) {
    TurnTowards(targetAt, dt);
    engine::Vec3 to = targetAt - self;
    to.y = 0.0f;
    float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance > kStandOff) velocity = to / distance * speed;
  }
  const auto& live = Enabled::Items();
  const size_t me = static_cast<size_t>(std::find(live.begin(), live.end(), this) - live.begin());
  for (size_t i = 0; i < live.size(); ++i) {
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
  motor_.Step(Object(), velocity, dt);
  at_ = Object().Position();
}

}  // namespace platform
