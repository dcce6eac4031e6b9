#pragma once
// Plays an enemy's attack sound slightly after its attack begins, never over a sound that is
// still playing. The enemy AI of the character controller calls PlayAttack.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace game {

class EnemySoundHandler : public engine::Behaviour {
 public:
  // Designer-set: entry 0 is the attack sound.
  std::vector<std::shared_ptr<engine::AudioClip>> clips;

  void OnStart() override;
  void Publish(engine::Operations& ops) override;
  void PlayAttack();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine PlaySword();
  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace game
