// Numbers to text and back: the project's own conversions give, value for value, what the C++
// library's <charconv> gives where it has floating-point conversions (here, the native build).

#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// The reference text. Without a format, to_chars picks whichever of the plain and the exponent
// form is shorter. T stays float for floats, so the digits single out the float and not its
// widened double: 0.1f gives "0.1".
template <typename T>
std::string Library(T value, bool fixed = false) {
  // Wide enough even for a double in fixed form: 5e-324 needs "0.", 323 zeros and a 5, which is
  // 326 characters.
  char buf[512];
  auto [end, ec] = fixed ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the string is built from the range it reports.
  return ec == std::errc() ? std::string(buf, end) : std::string("(error)");
}

// Values where the forms change: zeros, specials, the ends of the ranges, denormals, powers of
// two and ten (lopsided rounding intervals), integers around 2^24 and 2^53, ties.
std::vector<double> EdgeDoubles() {
  using L = std::numeric_limits<double>;
  // 2^53 + 1 has no double of its own: 9007199254740993.0 rounds to 9007199254740992, so both
  // literals must give the same text.
  std::vector<double> v = {0.0,
                           -0.0,
                           L::infinity(),
                           -L::infinity(),
                           L::quiet_NaN(),
                           -L::quiet_NaN(),
                           L::max(),
                           L::lowest(),
                           L::min(),
                           L::denorm_min(),
                           -L::denorm_min(),
                           L::epsilon(),
                           0.1,
                           0.2,
                           0.3,
                           1.0 / 3,
                           2.0 / 3,
                           9007199254740993.0,
                           9007199254740992.0,
                           1e15,
                           1e15 + 0.5,
                           1e16,
                           1e17,
                           1e21,
                           1e22,
                           1e23,
                           123456789012345678.0,
                           5e-324,
                           1e-5,
                           1e-4,
                           1e-3,
                           0.5,
                           59.9,
                           1e308,
                           2.2250738585072009e-308,
                           4.9406564584124654e-324};
  // From the smallest denormal, 2^-1074, to the largest finite power, 2^1023.
  for (int e = -1074; e <= 1023; ++e) v.push_back(std::ldexp(1.0, e));
  // pow may land a step off the nearest double to 10^e. That does no harm, since both conversions
  // are given the same value.
  for (int e = -323; e <= 308; ++e) v.push_back(std::pow(10.0, e));
  // Eighths are exact in binary, so 1 / 8.0 must read 0.125. The thousandths below are mostly
  // inexact, yet must come back with at most three decimals.
  for (int i = -2000; i <= 2000; ++i) v.push_back(i / 8.0);
  for (int i = 0; i <= 20000; ++i) v.push_back(i / 1000.0);
  return v;
}

std::vector<float> EdgeFloats() {
  using L = std::numeric_limits<float>;
  std::vector<float> v = {
      0.0f,         -0.0f,       L::infinity(), -L::infinity(),  L::quiet_NaN(),   -L::quiet_NaN(),
      L::max(),     L::lowest(), L::min(),      L::denorm_min(), -L::denorm_min(), L::epsilon(),
      0.1f,         0.8f,        59.9f,         16777216.0f,     16777217.0f,      123456789.0f,
      1e10f,        1e20f,       1.5e-7f,       1e-10f,          3.4028235e38f,    1e-45f,
      7.038531e-26f};
  for (int e = -149; e <= 127; ++e) v.push_back(std::ldexp(1.0f, e));
  for (int e = -45; e <= 38; ++e) v.push_back(std::pow(10.0f, static_cast<float>(e)));
  for (int i = -5000; i <= 5000; ++i) v.push_back(static_cast<float>(i) / 16.0f);
  for (int i = 0; i <= 20000; ++i) v.push_back(static_cast<float>(i) / 100.0f);
  // Round millions favour the exponent: 3e6 is "3e+06", five characters against seven for
  // "3000000".
  for (int i = 0; i <= 2000; ++i) v.push_back(static_cast<float>(i) * 1e6f);
  // Every float of one binade of denormals and of the first normal binade, stepping.
  for (std::uint32_t bits = 0; bits < 0x01000000u; bits += 997)
    v.push_back(std::bit_cast<float>(bits));
  return v;
}

// Random bit patterns: every exponent, every kind of mantissa.
template <typename T, typename Bits>
std::vector<T> RandomValues(int count, std::uint32_t seed) {
  // The seed is fixed, so a failing value turns up again on the next run.
  std::mt19937_64 random(seed);
  std::vector<T> v;
  // The cast keeps the low bits that fill a T. Patterns with all exponent bits set come up too, so
  // infinities and NaNs are among the values.
  for (int i = 0; i < count; ++i) v.push_back(std::bit_cast<T>(static_cast<Bits>(random())));
  return v;
}

// Compares texts, not numbers, so NaN can match NaN and a lost sign on -0 shows.
template <typename T>
void ExpectShortestAsLibrary(const std::vector<T>& values) {
  int wrong = 0;
  for (T value : values) {
    const std::string want = Library(value);
    const std::string saw = ShortestText(value);
    // The count rises on each mismatch but only the first ten are printed: 25 wrong values give
    // ten messages, and the final check reports 25.
    if (saw != want && ++wrong <= 10) ADD_FAILURE() << "shortest of " << want << ": saw " << saw;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(NumberText, DoubleShortestAsTheLibrary) { ExpectShortestAsLibrary(EdgeDoubles()); }

TEST(NumberText, RandomDoubleShortestAsTheLibrary) {
  ExpectShortestAsLibrary(RandomValues<double, std::uint64_t>(30000, 7));
}

TEST(NumberText, FloatShortestAsTheLibrary) { ExpectShortestAsLibrary(EdgeFloats()); }

TEST(NumberText, RandomFloatShortestAsTheLibrary) {
  ExpectShortestAsLibrary(RandomValues<float, std::uint32_t>(100000, 11));
}

// Fixed form never uses an exponent, so 1e-10f must be written out as 0.0000000001.
TEST(NumberText, FloatFixedAsTheLibrary) {
  std::vector<float> values = EdgeFloats();
  std::vector<float> random = RandomValues<float, std::uint32_t>(30000, 13);
  values.insert(values.end(), random.begin(), random.end());
  int wrong = 0;
  for (float value : values) {
    const std::string want = Library(value, true);
    const std::string saw = ShortestFixedText(value);
    if (saw != want && ++wrong <= 10) ADD_FAILURE() << "fixed of " << want << ": saw " << saw;
  }
  EXPECT_EQ(wrong, 0);
}

// Reading: the same value, the same end and the same error as the library, in both forms.
class ReadDecimalTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadDecimalTest, ReadsAsTheLibrary) {
  const std::string text = GetParam();
  const char* first = text.data();
  const char* last = first + text.size();
  // The two forms part at an exponent: "1.5e3x" reads as 1500 ending at offset 5 in general form,
  // but as 1.5 ending at offset 3 in fixed.
  for (bool fixed : {false, true}) {
    // No case spells -7, so it marks an untouched result: from_chars leaves its output alone on
    // failure, and ReadDecimal must do the same.
    double want = -7, saw = -7;
    auto expected = std::from_chars(first, last, want,
                                    fixed ? std::chars_format::fixed : std::chars_format::general);
    auto got = ReadDecimal(first, last, saw, fixed);
    EXPECT_EQ(got.ec, expected.ec) << (fixed ? "fixed" : "general");
    EXPECT_EQ(got.ptr - first, expected.ptr - first) << (fixed ? "fixed" : "general");
    // NaN equals nothing, itself included, so only its kind and sign are compared.
    if (std::isnan(want)) {
      EXPECT_TRUE(std::isnan(saw));
      EXPECT_EQ(std::signbit(saw), std::signbit(want));
    } else {
      // Comparing bits tells -0 from 0 and catches an error of a single last place.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(saw), std::bit_cast<std::uint64_t>(want))
          << saw << " vs " << want;
    }
  }
}

// Some cases sit astride a limit: 2e-324 is under half the smallest denormal and 3e-324 over it,
// while 1.7976931348623159e308 rounds past the largest double that the case before it spells.
INSTANTIATE_TEST_SUITE_P(
    NumberText, ReadDecimalTest,
    ::testing::Values("0", "-0", "3", "0.5", "-1", "59.9", "1.", ".5", "-.5", ".", "-", "", "+1",
                      " 1", "1e", "1e+", "1e-2", "1E5", "1.5e3x", "0x10", "1e400", "-1e400",
                      "1e-400", "4e-320", "2e-324", "3e-324", "0.000e-999", "inf", "-Infinity",
                      "INFINIT", "nan", "-nan", "NaN(12_ab)", "nan(", "nan(1", "abc",
                      "123456789012345678901234567890", "0.1000000000000000055511151231257827",
                      "1.7976931348623157e308", "1.7976931348623159e308", "12abc", "--1"),
    [](const ::testing::TestParamInfo<const char*>& info) {
      // GoogleTest names allow no dots, signs or empty text, so cases go by position: case11 is
      // the empty string. A case inserted midway renumbers those after it.
      return "case" + std::to_string(info.index);
    });

}  // namespace
}  // namespace engine::testing
