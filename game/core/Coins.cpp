/*
 * Adds to the stored coins by reading, summing with a clamp and writing back.
 */
#include "game/core/Coins.h"

#include <cstdint>
#include <limits>

#include "game/core/_PlayerPrefs.h"

namespace game {

int Coins::Saturated(int stored, int amount) {
  // Summed in 64 bits, where two ints cannot overflow: 2147483647 + 1 stays 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(stored) + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void Coins::Add(int amount) { _PlayerPrefs::SetCoins(Saturated(_PlayerPrefs::GetCoins(), amount)); }

}  // namespace game
