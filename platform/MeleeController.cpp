#include "platform/MeleeController.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "platform/Facing.h"
#include "platform/HorseController.h"
#include "platform/Listeners.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeHitSound.h"
#include "platform/MoveInput.h"

namespace platform {

namespace {
// Where a blow lands on a standing character, above its feet.
constexpr float kHitHeight = 1.0f;
// Where the rider steps down, beside the horse.
constexpr float kDismountStep = 1.5f;
}  // namespace

bool MeleeController::Alive() const {
  const MeleeCharacter* self = Object().Get<MeleeCharacter>();
  return !self || !self->IsDead();
}

void MeleeController::Publish(engine::Operations& ops) {
  ops.Add("WeakAttack", &MeleeController::WeakAttack);
  ops.Add("StrongAttack", &MeleeController::StrongAttack);
  ops.Add("Block", &MeleeController::Block);
  ops.Add("ToggleSword", &MeleeController::ToggleSword);
  ops.Add("Mount", &MeleeController::Mount);
}

void MeleeController::WeakAttack() { Attack(kWeakSwing, onWeakAttack); }

void MeleeController::StrongAttack() { Attack(kStrongSwing, onStrongAttack); }

void MeleeController::Attack(const Swing& swing, const std::vector<engine::Listener>& listeners) {
  if (!Alive()) return;
  if (LiveWorld::Enabled()) {
    if (swinging_ || Blocking()) return;  // one swing at a time, and none behind the guard
    StartSwing(swing);
  }
  Raise(listeners);
}

void MeleeController::Block() {
  if (!Alive()) return;
  if (LiveWorld::Enabled()) blockEnds_ = engine::Time::Now() + kBlockSeconds;
  Raise(onBlock);
}

bool MeleeController::Blocking() const {
  // A swinging sword is no guard.
  if (!LiveWorld::Enabled() || !Alive() || swinging_) return false;
  return engine::Input::KeyHeld(kBlockKey) || engine::Time::Now() < blockEnds_;
}

bool MeleeController::Riding() const {
  const HorseController* h = horse.get();
  return h && h->CurrentPhase() == HorseController::Phase::Riding;
}

void MeleeController::Mount() {
  if (LiveWorld::Enabled()) ToggleMount();
}

bool MeleeController::ToggleMount() {
  HorseController* h = horse.get();
  if (!h || !h->Object().IsActive() || !Alive()) return false;
  if (h->CurrentPhase() == HorseController::Phase::Riding) {
    if (!h->StartDismount().empty() || !h->EndDismount().empty()) return false;
    // Step down beside the horse, on its left.
    engine::Vec3 side = Facing::DirectionOf(Object().Euler().y - 90.0f);
    Object().SetPosition(Object().Position() + side * kDismountStep);
    motor_.Stop();
    return true;
  }
  if (!h->StartMount().empty()) return false;  // out of reach, or not on foot
  return h->EndMount().empty();
}

void MeleeController::StartSwing(const Swing& swing) {
  double now = engine::Time::Now();
  swinging_ = true;
  swingLanded_ = false;
  swingDamage_ = swing.damage;
  swingImpact_ = now + swing.seconds * kImpactFraction;
  swingEnds_ = now + swing.seconds;
  if (engine::SceneObject* s = sword.get()) swordSwing_.Start(*s, swing.seconds, swingArcDegrees);
  Raise(onSwingStart);
}

void MeleeController::AdvanceSwing(double now) {
  if (!swinging_) return;
  if (!swingLanded_ && engine::TimeReached(now, swingImpact_)) LandSwing();
  if (swinging_ && engine::TimeReached(now, swingEnds_)) {
    swinging_ = false;
    Raise(onSwingEnd);
  }
}

// Every other character in reach and in front is hit once. The list is copied first: a death the
// hit causes may switch objects off, and with them entries of the live list.
void MeleeController::LandSwing() {
  swingLanded_ = true;
  static std::vector<engine::Ref<MeleeCharacter>> struck;
  struck.clear();
  const engine::Vec3 at = Object().Position();
  const float yaw = Object().Euler().y;
  for (MeleeCharacter* c : MeleeCharacter::Active()) {
    if (c->IsDead() || &c->Object() == &Object()) continue;
    if (Facing::InArc(at, yaw, c->Object().Position(), swingReach, swingArcDegrees)) {
      struck.emplace_back(*c);
    }
  }
  for (const auto& ref : struck) {
    if (MeleeCharacter* c = ref.get()) HitWith(*c, swingDamage_);
  }
  struck.clear();
}

void MeleeController::ToggleSword() {
  if (!Alive()) return;
  swordDrawn_ = !swordDrawn_;
  Raise(onDrawSheathe);
}

void MeleeController::HitWith(MeleeCharacter& target, float damage) {
  if (!Alive() || target.IsDead() || &target.Object() == &Object()) return;
  engine::Ref<MeleeCharacter> keep(target);
  PlayHitSound(target.Object().Position() + engine::Vec3(0, kHitHeight, 0));
  if (keep) keep->TakeDamage(damage);
  Raise(onHitDealt);
}

void MeleeController::PlayHitSound(engine::Vec3 at) {
  if (hitSoundRule && !hitSoundRule()) return;
  if (hitAudio) MeleeHitSound::PlayOnce(*hitAudio, hitEffects, at);
}

void MeleeController::PlayRecoilSound(engine::Vec3 at) {
  if (hitAudio) MeleeHitSound::PlayOnce(*hitAudio, recoilSounds, at);
}

void MeleeController::PlayDefenceSound(engine::Vec3 at) {
  if (hitAudio) MeleeHitSound::PlayOnce(*hitAudio, defenceSounds, at);
}

void MeleeController::OnFrame() {
  ChooseCameraState();
  if (LiveWorld::Enabled()) Live();
}

void MeleeController::ChooseCameraState() {
  MeleeCamera* cam = camera.get();
  if (!cam) return;
  // Crouching and strafing states belong to the controller itself; this stand-in has neither.
  if (crouching || strafing) return;
  if (keepCameraState && keepCameraState()) return;
  cam->ChangeState("Default");
}

void MeleeController::Live() {
  if (!liveStarted_) {
    liveStarted_ = true;
    Raise(onSwingEnd);  // the trail rests until the first swing
  }
  const double now = engine::Time::Now();
  const float dt = static_cast<float>(engine::Time::Delta());
  if (!(dt > 0.0f)) return;  // paused: nothing acts
  AdvanceSwing(now);
  swordSwing_.Advance(sword.get(), dt);
  if (!Alive() || (holdStill && holdStill())) {
    motor_.Stop();
    return;
  }
  if (engine::Input::KeyDown(kWeakKey)) WeakAttack();
  if (engine::Input::KeyDown(kStrongKey)) StrongAttack();
  if (engine::Input::KeyDown(kBlockKey)) Raise(onBlock);
  if (engine::Input::KeyDown(kMountKey)) ToggleMount();
  Walk(dt);
}

// The move input is relative to the camera's heading; the player turns to face where it goes.
void MeleeController::Walk(float dt) {
  engine::Vec2 input = MoveInput::Current();
  const MeleeCamera* cam = camera.get();
  float heading = cam ? cam->Yaw() : 0.0f;
  engine::Vec3 forward = Facing::DirectionOf(heading);
  engine::Vec3 right = Facing::DirectionOf(heading + 90.0f);
  engine::Vec3 direction = right * input.x + forward * input.y;
  float amount = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  engine::Vec3 velocity(0.0f);
  if (amount > 1e-4f) {
    float yaw = Object().Euler().y;
    float want = Facing::YawOf(direction, yaw);
    Object().SetEuler(
        engine::Vec3(0.0f, Facing::TurnTowards(yaw, want, turnDegreesPerSecond * dt), 0.0f));
    velocity = direction * (Riding() ? rideSpeed : walkSpeed);
  }
  motor_.Step(Object(), velocity, dt);
}

}  // namespace platform
