#pragma once
// Stand-in for a character of the melee character controller (the player or an enemy): health,
// damage, and the death and hit-taken notifications that the scene data binds.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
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

  // Live world: a blow from an attacker. It hurts as TakeDamage does, stops the live world for
  // a moment (the hit-stop, where LiveWorld::Runs().hitStop), and is kept, with how far it pushes
  // the character and whether it was heavy (a strong blow, a kick), for the stand-in that moves the
  // character to react to. A dead character is not hit.
  struct Blow {
    engine::Vec3 push{0.0f};
    bool heavy = false;
  };
  void TakeBlow(float damage, engine::Vec3 push, bool heavy);
  // The blow taken since the last call, if any: then true and cleared.
  bool TakePendingBlow(Blow& out);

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
  Blow pending_;
  bool hasPending_ = false;
};

}  // namespace platform
