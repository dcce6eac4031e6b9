#pragma once
// The stored coin counter ("Coins") grows over all runs and must never wrap: an addition that
// would pass the 32-bit limits stops at them. Kill rewards go through here.

namespace game {

class Coins {
 public:
  Coins() = delete;
  // `stored + amount`, held within the 32-bit range.
  static int Saturated(int stored, int amount);
  // Adds `amount` to the stored "Coins".
  static void Add(int amount);
};

}  // namespace game
