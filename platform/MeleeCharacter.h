#pragma once
// Stand-in for a character of the melee character controller (the player or an enemy): health,
// damage, and the death and hit-taken notifications that the scene data binds.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace platform {

class MeleeCharacter : public engine::Behaviour {
 public:
  explicit MeleeCharacter(float startHealth = 100.0f);

  // Designer-set bindings. The death notification fires once per death; a listener may carry
  // the character's object as its argument (an enemy counted with its body).
  std::vector<engine::Listener> onDeath;
  std::vector<engine::Listener> onHitTaken;

  float Health() const { return health_; }
  // The health it was made with: what a full health bar shows.
  float StartHealth() const { return startHealth_; }
  bool IsDead() const { return dead_; }

  // A hit: health drops by `damage` (never below 0) and the hit is reported; at 0 the character
  // dies. A dead character takes no further hits.
  void TakeDamage(float damage);
  // Lethal damage.
  void Kill() { TakeDamage(health_); }
  // Health rises by `amount` with no cap. A character whose death was reported and whose health
  // is above 0 again is alive: it takes hits, acts, and its next death is reported again.
  void AddHealth(float amount);

  // The characters whose objects are active, in the order they became so (what a swing in a
  // live world can reach).
  static const std::vector<MeleeCharacter*>& Active();
  void OnEnabled() override;
  void OnDisabled() override;
  ~MeleeCharacter() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  float startHealth_;
  float health_;
  bool dead_ = false;
};

}  // namespace platform
