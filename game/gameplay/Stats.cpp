#include "game/gameplay/Stats.h"

#include <cstdint>
#include <string>

#include "game/core/GameManager.h"

namespace game {

namespace {
// The coins one defeated opponent earns.
constexpr std::int64_t kReward = 30;
}  // namespace

void Stats::OnEnabled() {
  int targets = GameManager::Instance().TotalTargets;
  if (enemyCounter) enemyCounter->text = std::to_string(targets);
  // Worked out in 64 bits: a large target from scene data cannot wrap.
  if (rewardText) rewardText->text = std::to_string(static_cast<std::int64_t>(targets) * kReward);
}

}  // namespace game
