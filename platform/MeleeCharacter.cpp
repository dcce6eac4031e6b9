#include "platform/MeleeCharacter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/EnabledSet.h"
#include "platform/Listeners.h"
#include "platform/LiveClock.h"
#include "platform/LiveWorld.h"

namespace platform {

namespace {
constexpr float kMaxHealth = std::numeric_limits<float>::max();

// Scene data and outside input may hand us anything: negative and NaN amounts count as nothing,
// an infinite blow is lethal, and health itself stays a finite number.
float Amount(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }
float DamageAmount(float value) { return value > 0 ? value : 0.0f; }
}  // namespace

using Enabled = EnabledSet<MeleeCharacter>;

MeleeCharacter::~MeleeCharacter() { Enabled::Leave(*this); }

void MeleeCharacter::OnEnabled() { Enabled::Join(*this); }

void MeleeCharacter::OnDisabled() { Enabled::Leave(*this); }

const std::vector<MeleeCharacter*>& MeleeCharacter::Active() { return Enabled::Items(); }

MeleeCharacter::MeleeCharacter(float startHealth)
    : startHealth_(Amount(startHealth)), health_(startHealth_) {}

void MeleeCharacter::TakeDamage(float damage) {
  if (dead_) return;
  health_ = std::max(0.0f, health_ - DamageAmount(damage));
  // Set before anyone hears of the hit, so that a listener hitting again cannot report a second
  // death.
  bool dies = health_ <= 0;
  if (dies) dead_ = true;
  Raise(onHitTaken);
  if (dies && dead_) Raise(onDeath);  // unless a hit listener brought it back already
}

void MeleeCharacter::TakeBlow(float damage, engine::Vec3 push, bool heavy) {
  if (dead_) return;
  if (!std::isfinite(push.x) || !std::isfinite(push.y) || !std::isfinite(push.z)) {
    push = engine::Vec3(0.0f);
  }
  // Blows in one frame add up; one heavy blow among them makes it heavy.
  pending_.push += push;
  pending_.heavy = pending_.heavy || heavy;
  hasPending_ = true;
  if (LiveWorld::Runs().hitStop) LiveClock::HitStop(LiveClock::kHitStopSeconds);
  TakeDamage(damage);
}

bool MeleeCharacter::TakePendingBlow(Blow& out) {
  if (!hasPending_) return false;
  out = pending_;
  pending_ = Blow{};
  hasPending_ = false;
  return true;
}

void MeleeCharacter::AddHealth(float amount) {
  float add = Amount(amount);
  if (add <= 0) return;
  health_ = health_ > kMaxHealth - add ? kMaxHealth : health_ + add;
  if (dead_ && health_ > 0) dead_ = false;
}

}  // namespace platform
