// The project's own mapping of the generator to ranges gives the native C++ library's numbers,
// draw for draw, so the traces made before it existed stay the same.

#include "engine/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace engine::testing {
namespace {

#if defined(__GLIBCXX__)

std::vector<std::pair<int, int>> IntRanges() {
  using L = std::numeric_limits<int>;
  return {{0, 0},
          {0, 1},
          {0, 2},
          {1, 6},
          {-5, 5},
          {0, 9},
          {0, 99},
          {3, 1000000},
          {-1000, -999},
          {0, 65535},
          {0, 65536},
          {0, 1 << 30},
          {0, (1 << 30) + 12345},
          {L::min(), L::max() - 1},
          {L::min(), 0},
          {-1, L::max()},
          {L::min(), L::min() + 2}};
}

TEST(RandomMapping, IntegersAsTheLibrary) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    for (auto [min, max] : IntRanges()) {
      std::mt19937 ours(seed * 7919u + 1u), library(seed * 7919u + 1u);
      std::uniform_int_distribution<int> d(min, max);
      for (int i = 0; i < 200; ++i) {
        const int want = d(library);
        ASSERT_EQ(UniformInt(ours, min, max), want)
            << "seed " << seed << " range " << min << ".." << max << " draw " << i;
      }
      ASSERT_EQ(ours(), library()) << "both took as many words";
    }
  }
}

std::vector<std::pair<float, float>> FloatRanges() {
  return {{0.0f, 1.0f},
          {-1.0f, 1.0f},
          {0.0f, 360.0f},
          {2.5f, 3.0f},
          {-1e30f, 1e30f},
          {0.0f, 1e-40f},
          {100.0f, 100.00001f},
          {-7.0f, -6.0f},
          {0.0f, std::nextafter(1.0f, 2.0f)},
          {0.5f, std::nextafter(0.75f, 1.0f)}};
}

TEST(RandomMapping, FloatsAsTheLibrary) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    for (auto [min, max] : FloatRanges()) {
      std::mt19937 ours(seed * 104729u + 3u), library(seed * 104729u + 3u);
      std::uniform_real_distribution<float> d(min, max);
      for (int i = 0; i < 200; ++i) {
        const float want = d(library);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(UniformFloat(ours, min, max)),
                  std::bit_cast<std::uint32_t>(want))
            << "seed " << seed << " range " << min << ".." << max << " draw " << i;
      }
    }
  }
}

// A generator that gives one chosen word, for the ends of the word range.
struct OneWord {
  using result_type = std::uint32_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return 0xFFFFFFFFu; }
  result_type word;
  result_type operator()() { return word; }
};

// Words near 2^32 round up to 1 as floats; the unit value stays just below 1, as the library's.
TEST(RandomMapping, UnitFromEveryKindOfWord) {
  for (std::uint32_t word : {0u, 1u, 2u, 255u, 256u, 16777216u, 16777217u, 0x7FFFFFFFu, 0x80000000u,
                             0xFFFFFF00u, 0xFFFFFF7Fu, 0xFFFFFF80u, 0xFFFFFFFFu}) {
    OneWord g{word};
    const float want = std::generate_canonical<float, std::numeric_limits<float>::digits>(g);
    const float saw = UnitFromWord(word);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(saw), std::bit_cast<std::uint32_t>(want)) << word;
    EXPECT_LT(saw, 1.0f) << word;
  }
}

#endif

}  // namespace
}  // namespace engine::testing
