#pragma once
// The results label of the win popup: the level's target count and the coins it is worth, filled
// in each time the label is shown.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace game {

class Stats : public engine::Behaviour {
 public:
  // Designer-set.
  engine::Ref<engine::Text> enemyCounter;
  engine::Ref<engine::Text> rewardText;

  void OnEnabled() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
