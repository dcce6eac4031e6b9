// The coin counter never wraps: at the 32-bit limits it stays there.

#include "game/core/Coins.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "engine/engine.h"
#include "game/core/_PlayerPrefs.h"

namespace game {
namespace {

// Saturating addition is checked in two layers: a table feeds pairs of numbers straight to the
// pure sum, and a second test goes through Add to show that the result lands in the stored
// counter. The table needs no engine, while Add does, because it keeps the counter in the
// preferences.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct Sum {
  const char* name;
  int stored, amount, expected;
};

void PrintTo(const Sum& s, std::ostream* os) { *os << s.stored << " + " << s.amount; }

class CoinSums : public ::testing::TestWithParam<Sum> {};

TEST_P(CoinSums, StayWithinThe32BitRange) {
  const Sum& s = GetParam();
  EXPECT_EQ(Coins::Saturated(s.stored, s.amount), s.expected);
}

// The two cases near the top differ on purpose: kMax - 30 plus 30 lands exactly on the limit,
// while kMax - 10 plus 30 would overshoot by 20 and is held there.
INSTANTIATE_TEST_SUITE_P(Coins, CoinSums,
                         ::testing::Values(Sum{"FromZero", 0, 30, 30}, Sum{"Growing", 90, 30, 120},
                                           Sum{"JustBelowTheTop", kMax - 30, 30, kMax},
                                           Sum{"PastTheTop", kMax - 10, 30, kMax},
                                           Sum{"AtTheTop", kMax, 30, kMax},
                                           Sum{"Negative", 10, -30, -20},
                                           Sum{"PastTheBottom", kMin + 5, -30, kMin}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Coins, AddWritesTheStoredCounter) {
  engine::Engine engine;
  Coins::Add(30);
  Coins::Add(30);
  EXPECT_EQ(_PlayerPrefs::GetCoins(), 60);
  // One below the limit, the first Add has to clamp; the second then starts at the limit and must
  // leave it unchanged.
  _PlayerPrefs::SetCoins(kMax - 1);
  Coins::Add(30);
  EXPECT_EQ(_PlayerPrefs::GetCoins(), kMax);
  Coins::Add(30);
  EXPECT_EQ(_PlayerPrefs::GetCoins(), kMax);
}

}  // namespace
}  // namespace game
