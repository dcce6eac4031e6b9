#include "platform/MeleeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/model_look.h"
#include "engine/scene_object.h"
#include "platform/Facing.h"
#include "platform/HorseController.h"
#include "platform/Listeners.h"
#include "platform/LiveClock.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeHitSound.h"
#include "platform/MoveInput.h"
#include "platform/SolidBox.h"

namespace platform {

namespace {
// Where a blow lands on a standing character, above its feet.
constexpr float kHitHeight = 1.0f;
// A blow reaches only a target about as high as the striker.
constexpr float kHeightReach = 1.0f;
// Where the rider steps down, beside the horse.
constexpr float kDismountStep = 1.5f;
// The kick's arc; a push is walked out over this long.
constexpr float kKickArcDegrees = 90.0f;
constexpr double kPushSeconds = 0.15;
// How far the player's blows push their target back.
constexpr float kWeakPush = 0.1f;
constexpr float kStrongPush = 0.35f;
// A roll may follow another only after this pause.
constexpr double kRollRest = 0.2;
// How far ahead of the rider the horse looks for ground.
constexpr float kHorseLookAhead = 1.5f;
// How long the screen's edge glows and the camera shakes after a blow taken.
constexpr float kEdgeFlashSeconds = 0.4f;
constexpr float kShakeSeconds = 0.25f;
constexpr float kFallSeconds = 0.6f;
// The time a hop stays in the air, for its pose.
const float kJumpSpeed = std::sqrt(2.0f * CharacterMotor::kGravity * MeleeController::kJumpHeight);
const double kJumpSeconds = 2.0 * kJumpSpeed / CharacterMotor::kGravity;

float Fraction(double now, double from, double to) {
  return to > from ? static_cast<float>(std::clamp((now - from) / (to - from), 0.0, 1.0)) : 1.0f;
}

bool Finite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

bool MeleeController::Alive() const {
  const MeleeCharacter* self = Object().Get<MeleeCharacter>();
  return !self || !self->IsDead();
}

void MeleeController::Publish(engine::Operations& ops) {
  ops.Add("WeakAttack", &MeleeController::WeakAttack);
  ops.Add("StrongAttack", &MeleeController::StrongAttack);
  ops.Add("Block", &MeleeController::BlockHeld);
  ops.Add("Kick", &MeleeController::Kick);
  ops.Add("Roll", &MeleeController::Roll);
  ops.Add("Jump", &MeleeController::Jump);
  ops.Add("Sprint", &MeleeController::Sprint);
  ops.Add("ToggleSword", &MeleeController::ToggleSword);
  ops.Add("Mount", &MeleeController::Mount);
}

void MeleeController::WeakAttack() { Attack(kWeakSwing, onWeakAttack); }

void MeleeController::StrongAttack() { Attack(kStrongSwing, onStrongAttack); }

void MeleeController::Attack(const Swing& swing, const std::vector<engine::Listener>& listeners) {
  if (!Alive()) return;
  if (LiveWorld::Runs().playerActs) {
    if (Blocking()) return;  // none behind the guard
    if (Busy() || LiveClock::Stopped()) {
      Hold(swing.heavy ? Queued::Strong : Queued::Weak);
      return;  // one action at a time
    }
    StartSwing(swing);
  }
  Raise(listeners);
}

void MeleeController::Block() {
  if (!Alive()) return;
  if (LiveWorld::Runs().playerActs) blockEnds_ = LiveClock::Now() + kBlockSeconds;
  Raise(onBlock);
}

void MeleeController::BlockHeld(int down) {
  if (down != 0) {
    if (!Alive()) return;
    blockHeld_ = true;
    Raise(onBlock);
    return;
  }
  if (blockHeld_) {
    blockHeld_ = false;
    return;
  }
  Block();  // a tap of the button
}

bool MeleeController::Blocking() const {
  // A swinging sword is no guard, nor a kick or a roll.
  if (!LiveWorld::Runs().playerActs || !Alive() || swinging_ || action_.kind != Action::None)
    return false;
  return blockHeld_ || engine::Input::KeyHeld(kBlockKey) || LiveClock::Now() < blockEnds_;
}

bool MeleeController::Sprinting() const {
  return sprintHeld_ || engine::Input::KeyHeld(kSprintKey);
}

void MeleeController::Sprint(int on) { sprintHeld_ = on != 0; }

void MeleeController::Kick() {
  if (!Alive() || !LiveWorld::Runs().playerActs || Riding()) return;
  if (Busy() || LiveClock::Stopped() || Blocking()) {
    Hold(Queued::Kick);
    return;
  }
  StartKick();
}

void MeleeController::Roll() {
  if (!Alive() || !LiveWorld::Runs().playerActs || Riding()) return;
  if (Busy() || LiveClock::Stopped() || LiveClock::Now() < rollAgain_) {
    Hold(Queued::Roll);
    return;
  }
  StartRoll();
}

void MeleeController::Jump() {
  if (!Alive() || !LiveWorld::Runs().playerActs || Riding() || Busy()) return;
  if (motor_.Launch(kJumpSpeed)) jumpStarted_ = LiveClock::Now();
}

bool MeleeController::Busy() const { return swinging_ || action_.kind != Action::None; }

double MeleeController::BusyUntil() const {
  double until = swinging_ ? swingEnds_ : 0.0;
  if (action_.kind != Action::None) until = std::max(until, action_.ends);
  if (action_.kind == Action::None && !swinging_) until = rollAgain_;
  return until;
}

// A press during an action is kept only near its end (or in a hit-stop): a player who mashes
// does not queue up a string of swings.
bool MeleeController::Hold(Queued what) {
  if (LiveClock::Stopped() || BusyUntil() - LiveClock::Now() <= kBufferSeconds) {
    queued_ = what;
    return true;
  }
  return false;
}

void MeleeController::RunQueued() {
  if (queued_ == Queued::None || Busy()) return;
  Queued what = queued_;
  queued_ = Queued::None;
  switch (what) {
    case Queued::Weak:
      WeakAttack();
      break;
    case Queued::Strong:
      StrongAttack();
      break;
    case Queued::Kick:
      Kick();
      break;
    case Queued::Roll:
      Roll();
      break;
    case Queued::None:
      break;
  }
}

void MeleeController::StartKick() {
  const double now = LiveClock::Now();
  action_ = Action{Action::Kick, now, now + kKickSeconds, false, engine::Vec3(0.0f)};
  ++counts_.kicks;
}

void MeleeController::StartRoll() {
  const double now = LiveClock::Now();
  engine::Vec2 input = MoveInput::Current();
  const MeleeCamera* cam = camera.get();
  float heading = cam ? cam->Yaw() : 0.0f;
  engine::Vec3 direction =
      Facing::DirectionOf(heading + 90.0f) * input.x + Facing::DirectionOf(heading) * input.y;
  float yaw = Object().Euler().y;
  yaw = Facing::YawOf(direction, yaw);  // no input: ahead
  Object().SetEuler(engine::Vec3(0.0f, yaw, 0.0f));
  engine::Vec3 velocity =
      Facing::DirectionOf(yaw) * (kRollDistance / static_cast<float>(kRollSeconds));
  action_ = Action{Action::Roll, now, now + kRollSeconds, false, velocity};
  rollAgain_ = now + kRollSeconds + kRollRest;
  ++counts_.rolls;
}

void MeleeController::AdvanceAction(double now) {
  if (action_.kind == Action::Kick && !action_.landed &&
      engine::TimeReached(now, action_.started + kKickImpact)) {
    action_.landed = true;
    LandKick();
  }
  if (action_.kind != Action::None && engine::TimeReached(now, action_.ends)) action_ = Action{};
}

bool MeleeController::Reaches(const MeleeCharacter& c, float reach, float arc) const {
  if (c.IsDead() || &c.Object() == &Object()) return false;
  const engine::Vec3 at = Object().Position();
  const engine::Vec3 there = c.Object().Position();
  if (std::fabs(there.y - at.y) > kHeightReach) return false;
  return Facing::InArc(at, Object().Euler().y, there, reach, arc);
}

// The nearest character in front is kicked back.
void MeleeController::LandKick() {
  MeleeCharacter* best = nullptr;
  float bestDistance = kKickReach + 1.0f;
  const engine::Vec3 at = Object().Position();
  for (MeleeCharacter* c : MeleeCharacter::Active()) {
    if (!Reaches(*c, kKickReach, kKickArcDegrees)) continue;
    float d = Facing::GroundDistance(at, c->Object().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  if (!best) return;
  engine::Vec3 push = Facing::DirectionOf(Object().Euler().y) * kKickPush;
  engine::Ref<MeleeCharacter> keep(*best);
  PlayHitSound(best->Object().Position() + engine::Vec3(0, kHitHeight, 0));
  if (keep) keep->TakeBlow(kKickDamage, push, /*heavy=*/true);
  Raise(onHitDealt);
}

bool MeleeController::Riding() const {
  const HorseController* h = horse.get();
  return h && h->CurrentPhase() == HorseController::Phase::Riding;
}

void MeleeController::Mount() {
  if (LiveWorld::Runs().playerActs) ToggleMount();
}

// Whether the player's box can go by `move` without a wall cutting it short, and, when
// `needGround`, stands on ground there.
bool MeleeController::ClearWay(engine::Vec3 move, bool needGround) const {
  const engine::Collider* body = Object().Get<engine::Collider>();
  if (!body || !body->Enabled() || body->isTrigger) return true;
  const std::vector<Box>& solids = SolidBox::StandingThisFrame();
  Box box = body->WorldBounds();
  move.y = 0.0f;
  SweepResult swept = CharacterMotor::Sweep(box, move, solids);
  if (swept.blocked) return false;
  if (!needGround) return true;
  box.min += swept.moved;
  box.max += swept.moved;
  return CharacterMotor::Supported(box, solids);
}

bool MeleeController::ToggleMount() {
  refusal_.clear();
  HorseController* h = horse.get();
  if (!h || !h->Object().IsActive() || !Alive()) return false;
  if (h->CurrentPhase() == HorseController::Phase::Riding) return Dismount();
  if (Busy()) return false;
  if (h->CurrentPhase() == HorseController::Phase::OnFoot &&
      Facing::GroundDistance(Object().Position(), h->Object().Position()) <= h->reach &&
      !ClearWay(h->Object().Position() - Object().Position(), /*needGround=*/false)) {
    refusal_ = "a wall stands between you and the horse";
    return false;
  }
  if (std::string why = h->StartMount(); !why.empty()) {
    refusal_ = why;  // out of reach, or not on foot
    return false;
  }
  if (!h->EndMount().empty()) return false;
  // Seated, the rider faces the way the horse does.
  Object().SetEuler(engine::Vec3(0.0f, h->Object().Euler().y, 0.0f));
  return true;
}

// Down beside the horse, on its left, else its right, behind it or ahead of it: the first side
// where the player can stand, with no wall between. Nowhere: the rider stays up.
bool MeleeController::Dismount() {
  HorseController* h = horse.get();
  const float yaw = Object().Euler().y;
  const float sides[] = {-90.0f, 90.0f, 180.0f, 0.0f};
  for (float side : sides) {
    engine::Vec3 step = Facing::DirectionOf(yaw + side) * kDismountStep;
    if (!ClearWay(step, /*needGround=*/true)) continue;
    if (!h->StartDismount().empty() || !h->EndDismount().empty()) return false;
    Object().SetPosition(Object().Position() + step);
    motor_.Stop();
    return true;
  }
  refusal_ = "no room to get down: a wall or an edge on every side of the horse";
  return false;
}

void MeleeController::StartSwing(const Swing& swing) {
  double now = LiveClock::Now();
  swinging_ = true;
  swingLanded_ = false;
  swingStrong_ = swing.heavy;
  swingDamage_ = swing.damage;
  swingStarted_ = now;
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
  // A strong blow sweeps the whole arc; a weak cut finds only the nearest in it.
  const engine::Vec3 from = Object().Position();
  MeleeCharacter* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (MeleeCharacter* c : MeleeCharacter::Active()) {
    if (!Reaches(*c, swingReach, swingArcDegrees)) continue;
    if (swingStrong_) {
      struck.emplace_back(*c);
      continue;
    }
    float d = Facing::GroundDistance(from, c->Object().Position());
    if (!nearest || d < nearestDistance) {
      nearest = c;
      nearestDistance = d;
    }
  }
  if (nearest) struck.emplace_back(*nearest);
  const engine::Vec3 at = Object().Position();
  for (const auto& ref : struck) {
    MeleeCharacter* c = ref.get();
    if (!c || c->IsDead() || !Alive()) continue;
    engine::Vec3 away = c->Object().Position() - at;
    away.y = 0.0f;
    float d = std::sqrt(away.x * away.x + away.z * away.z);
    float metres = swingStrong_ ? kStrongPush : kWeakPush;
    engine::Vec3 push = d > 1e-4f ? away / d * metres : engine::Vec3(0.0f);
    engine::Ref<MeleeCharacter> keep(*c);
    PlayHitSound(c->Object().Position() + engine::Vec3(0, kHitHeight, 0));
    if (keep) keep->TakeBlow(swingDamage_, push, swingStrong_);
    Raise(onHitDealt);
  }
  struck.clear();
}

void MeleeController::ToggleSword() {
  if (!Alive()) return;
  swordDrawn_ = !swordDrawn_;
  Raise(onDrawSheathe);
}

void MeleeController::Parried() {
  ++counts_.parries;
  pose_.Sparks();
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
  if (LiveWorld::Runs().playerActs) Live();
}

void MeleeController::ChooseCameraState() {
  MeleeCamera* cam = camera.get();
  if (!cam) return;
  // Crouching and strafing states belong to the controller itself; this stand-in has neither.
  if (crouching || strafing) return;
  if (keepCameraState && keepCameraState()) return;
  cam->ChangeState("Default");
}

// A blow taken since the last frame: the flinch, the push, the screen's edge and the shake.
void MeleeController::React(double now) {
  MeleeCharacter* self = Object().Get<MeleeCharacter>();
  MeleeCharacter::Blow blow;
  if (!self || !self->TakePendingBlow(blow)) return;
  pose_.Flash();
  flinchStarted_ = now;
  flinchEnds_ = now + kFlinchSeconds;
  push_ = blow.push;
  pushEnds_ = now + kPushSeconds;
  effects_.flash = 1.0f;
  effects_.shake = kShakeMetres;
}

void MeleeController::Live() {
  if (!liveStarted_) {
    liveStarted_ = true;
    Raise(onSwingEnd);  // the trail rests until the first swing
  }
  if (!(engine::Time::Delta() > 0.0)) return;  // the game is paused: nothing acts
  const double now = LiveClock::Now();
  const float dt = static_cast<float>(LiveClock::Delta());
  const engine::Vec3 before = Object().Position();
  React(now);
  ShowEffects();
  if (dt > 0.0f) {
    AdvanceSwing(now);
    AdvanceAction(now);
    swordSwing_.Advance(sword.get(), dt);
  }
  const bool acts = Alive() && !(holdStill && holdStill());
  if (acts) {
    if (engine::Input::KeyDown(kWeakKey)) WeakAttack();
    if (engine::Input::KeyDown(kStrongKey)) StrongAttack();
    if (engine::Input::KeyDown(kBlockKey)) Raise(onBlock);
    if (engine::Input::KeyDown(kKickKey)) Kick();
    if (engine::Input::KeyDown(kRollKey)) Roll();
    if (engine::Input::KeyDown(kJumpKey)) Jump();
    if (engine::Input::KeyDown(kMountKey)) ToggleMount();
  }
  if (dt > 0.0f) {
    if (acts) {
      RunQueued();
      if (Riding()) {
        Ride(dt);
      } else {
        Walk(dt);
      }
    } else {
      motor_.Stop();
      queued_ = Queued::None;
    }
  }
  ShowPose(now, dt, before);
}

// The move input is relative to the camera's heading; the player turns to face where it goes. A
// roll carries it on its own way; a push from a blow taken is walked out.
void MeleeController::Walk(float dt) {
  engine::Vec2 input = MoveInput::Current();
  const MeleeCamera* cam = camera.get();
  float heading = cam ? cam->Yaw() : 0.0f;
  engine::Vec3 forward = Facing::DirectionOf(heading);
  engine::Vec3 right = Facing::DirectionOf(heading + 90.0f);
  engine::Vec3 direction = right * input.x + forward * input.y;
  float amount = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  engine::Vec3 velocity(0.0f);
  if (action_.kind == Action::Roll) {
    velocity = action_.velocity;
  } else if (amount > 1e-4f && action_.kind != Action::Kick) {
    float yaw = Object().Euler().y;
    float want = Facing::YawOf(direction, yaw);
    Object().SetEuler(
        engine::Vec3(0.0f, Facing::TurnTowards(yaw, want, turnDegreesPerSecond * dt), 0.0f));
    velocity = direction * (Sprinting() ? walkSpeed * sprintFactor : walkSpeed);
  }
  if (LiveClock::Now() < pushEnds_) velocity += push_ / static_cast<float>(kPushSeconds);
  if (!Finite(velocity)) velocity = engine::Vec3(0.0f);
  motor_.Step(Object(), velocity, dt);
}

// On the horse: the move input says where to go; the horse turns there at its turning rate and
// goes forward at its gait, as far as the ground ahead holds it, and turns away from a wall.
void MeleeController::Ride(float dt) {
  engine::Vec2 input = MoveInput::Current();
  const MeleeCamera* cam = camera.get();
  float heading = cam ? cam->Yaw() : 0.0f;
  engine::Vec3 direction =
      Facing::DirectionOf(heading + 90.0f) * input.x + Facing::DirectionOf(heading) * input.y;
  float amount = std::min(1.0f, std::sqrt(direction.x * direction.x + direction.z * direction.z));
  float yaw = Object().Euler().y;
  engine::Vec3 velocity(0.0f);
  if (amount > 1e-4f) {
    float want = Facing::YawOf(direction, yaw);
    if (wallAhead_) want = yaw + wallTurn_ * 90.0f;
    yaw = Facing::TurnTowards(yaw, want, rideTurnDegreesPerSecond * dt);
    Object().SetEuler(engine::Vec3(0.0f, yaw, 0.0f));
    const HorseController* h = horse.get();
    float speed = h && !h->Trotting() ? runSpeed : rideSpeed;
    engine::Vec3 ahead = Facing::DirectionOf(yaw);
    // A horse refuses a cliff: no ground a length ahead, no step forward.
    if (motor_.Grounded() && !ClearWay(ahead * kHorseLookAhead, /*needGround=*/true) &&
        ClearWay(ahead * kHorseLookAhead, /*needGround=*/false)) {
      speed = 0.0f;
    }
    // Facing away from where it is asked to go, it turns before it goes.
    float along = std::max(0.0f, (ahead.x * direction.x + ahead.z * direction.z) / amount);
    velocity = ahead * (speed * amount * along);
  }
  if (!Finite(velocity)) velocity = engine::Vec3(0.0f);
  SweepResult swept = motor_.Step(Object(), velocity, dt);
  // Run into a wall: it turns along it, to the side it slid to (or to the right).
  bool wasAhead = wallAhead_;
  wallAhead_ = swept.blocked && amount > 1e-4f;
  if (wallAhead_ && !wasAhead) {
    engine::Vec3 right = Facing::DirectionOf(yaw + 90.0f);
    float along = swept.moved.x * right.x + swept.moved.z * right.z;
    wallTurn_ = along < 0.0f ? -1.0f : 1.0f;
  }
}

void MeleeController::ShowEffects() {
  const float step = static_cast<float>(engine::Time::Delta());
  if (!effects_.view) {
    if (const MeleeCamera* cam = camera.get()) {
      effects_.view.Reset(cam->Object().Get<engine::ViewEffects>());
    }
  }
  if (engine::ViewEffects* view = effects_.view.get()) {
    view->edgeFlash = effects_.flash;
    view->shake = effects_.shake;
  }
  effects_.flash = std::max(0.0f, effects_.flash - step / kEdgeFlashSeconds);
  effects_.shake = std::max(0.0f, effects_.shake - step * kShakeMetres / kShakeSeconds);
}

void MeleeController::ShowPose(double now, float dt, engine::Vec3 before) {
  using engine::ModelAction;
  ModelAction action = ModelAction::Idle;
  float phase = 0.0f;
  float speed = dt > 0.0f ? Facing::GroundDistance(before, Object().Position()) / dt : 0.0f;
  if (!(dt > 0.0f)) {
    if (const engine::ModelPose* pose = pose_.Pose()) speed = pose->speed;
  }
  if (!Alive()) {
    if (downSince_ < 0) downSince_ = now;
    action = ModelAction::Dead;
    phase = Fraction(now, downSince_, downSince_ + kFallSeconds);
  } else if (Riding()) {
    downSince_ = -1;
    action = ModelAction::Riding;
  } else {
    downSince_ = -1;
    if (action_.kind == Action::Roll) {
      action = ModelAction::Roll;
      phase = Fraction(now, action_.started, action_.ends);
    } else if (action_.kind == Action::Kick) {
      action = ModelAction::Kick;
      phase = Fraction(now, action_.started, action_.ends);
    } else if (swinging_) {
      action = swingStrong_ ? ModelAction::SwingStrong : ModelAction::SwingWeak;
      phase = Fraction(now, swingStarted_, swingEnds_);
    } else if (now < flinchEnds_) {
      action = ModelAction::Hit;
      phase = Fraction(now, flinchStarted_, flinchEnds_);
    } else if (Blocking()) {
      action = ModelAction::Guard;
    } else if (jumpStarted_ >= 0 && !motor_.Grounded() && now < jumpStarted_ + kJumpSeconds) {
      action = ModelAction::Jump;
      phase = Fraction(now, jumpStarted_, jumpStarted_ + kJumpSeconds);
    } else {
      action = speed > 0.2f ? ModelAction::Move : ModelAction::Idle;
    }
  }
  pose_.Show(Object(), action, phase, speed, swordDrawn_ || swinging_ || Blocking(), dt);
}

}  // namespace platform
