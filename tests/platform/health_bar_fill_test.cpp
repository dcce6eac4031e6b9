// The health bar's fill: the character's health over the health it started with, clamped.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/HealthBarFill.h"

namespace platform {
namespace {

struct Case {
  float health, start, fill;
};

TEST(HealthBarFill, TheFillIsHealthOverTheStartingHealth) {
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{100, 100, 1.0f}, {90, 100, 0.9f},  {0, 100, 0.0f},
                        {300, 100, 1.0f}, {-5, 100, 0.0f},  {50, 0, 1.0f},
                        {0, 0, 0.0f},     {inf, 100, 1.0f}, {std::nanf(""), 100, 0.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(HealthBarFill::FillFor(c.health, c.start), c.fill)
        << c.health << " of " << c.start;
  }
}

}  // namespace
}  // namespace platform
