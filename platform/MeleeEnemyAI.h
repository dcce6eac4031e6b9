#pragma once
// Stand-in for the melee controller's enemy AI. Its standard melee attack (the one its melee
// settings choose, not a scripted attack number) asks the enemy's attack-sound handler to play,
// by tag: the main melee AI only for enemies tagged "Enemy", the simpler AI animator for "Enemy"
// or "Boss". The stand-in's attacks deal no damage.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ui.h"

namespace platform {

class MeleeEnemyAI : public engine::Behaviour {
 public:
  enum class Driver { MainMelee, SimpleAnimator };

  // Designer-set.
  Driver driver = Driver::MainMelee;
  // The attack listener: bound to the enemy's attack-sound handler. Raised for each standard
  // melee attack, when the tag rule above lets it.
  std::vector<engine::Listener> onAttackSound;

  // The standard melee attack (also published). A dead enemy does not attack.
  void LaunchAttack();
  void Publish(engine::Operations& ops) override;
  int Attacks() const { return attacks_; }

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool SoundsForTag() const;
  int attacks_ = 0;
};

}  // namespace platform
