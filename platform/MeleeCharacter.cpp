#include "platform/MeleeCharacter.h"

#include <algorithm>

namespace platform {

void MeleeCharacter::Raise(const std::vector<engine::Listener>& listeners) {
  // A listener may reload the scene or change the list: run a copy.
  std::vector<engine::Listener> copy = listeners;
  for (const engine::Listener& l : copy) l.Invoke();
}

void MeleeCharacter::TakeDamage(float damage) {
  if (dead_) return;
  if (!(damage > 0)) damage = 0;  // NaN and negative damage heal nobody
  health_ = std::max(0.0f, health_ - damage);
  Raise(onHitTaken);
  if (health_ <= 0 && !dead_) {
    dead_ = true;
    Raise(onDeath);
  }
}

void MeleeCharacter::AddHealth(float amount) {
  if (!(amount > 0)) return;
  health_ += amount;
  if (dead_ && health_ > 0) dead_ = false;
}

}  // namespace platform
