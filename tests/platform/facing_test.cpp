// Headings on the ground and the arc in front of a character: what a swing (2 m, 120 degrees)
// reaches.

#include "platform/Facing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace platform::testing {
namespace {

using engine::Vec3;

// Checks headings in degrees, where 0 points along +z and 90 along +x. Each arc row puts a target
// near a swinger at the origin, and the test body fixes the reach and the full width of the arc.
// The other tests cover the conversion between headings and directions, and turning in limited
// steps across the seam at 180.
struct ArcCase {
  const char* name;
  float yaw;  // the swinger's heading; it stands at the origin
  Vec3 at;
  bool hit;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class SwingArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SwingArc, ReachesWithinTwoMetresAndSixtyDegreesEitherSide) {
  const ArcCase& c = GetParam();
  EXPECT_EQ(Facing::InArc(Vec3(0), c.yaw, c.at, 2.0f, 120.0f), c.hit);
}

// The targets at 50 and 70 degrees both lie 1.5 m away, so only the angle decides: 1.5 * sin 50 =
// 1.149 and 1.5 * cos 50 = 0.964. The raised target is over 5 m away in space but 1 m along the
// ground, so it is hit.
INSTANTIATE_TEST_SUITE_P(
    Positions, SwingArc,
    ::testing::Values(ArcCase{"StraightAhead", 0, {0, 0, 1.5f}, true},
                      ArcCase{"AtFullReach", 0, {0, 0, 2.0f}, true},
                      ArcCase{"JustBeyondReach", 0, {0, 0, 2.05f}, false},
                      ArcCase{"FiftyDegreesRight", 0, {1.149f, 0, 0.964f}, true},
                      ArcCase{"SeventyDegreesRight", 0, {1.409f, 0, 0.513f}, false},
                      ArcCase{"FiftyDegreesLeft", 0, {-1.149f, 0, 0.964f}, true},
                      ArcCase{"Beside", 0, {1.5f, 0, 0}, false},
                      ArcCase{"Behind", 0, {0, 0, -1}, false},
                      ArcCase{"HeightDoesNotCount", 0, {0, 5, 1}, true},
                      ArcCase{"OnTheSameSpot", 0, {0, 0, 0}, true},
                      ArcCase{"FacingRightAheadIsRight", 90, {1.5f, 0, 0}, true},
                      ArcCase{"FacingRightAheadOfZ", 90, {0, 0, 1.5f}, false},
                      ArcCase{"FacingBackAcrossTheSeam", 180, {0.3f, 0, -1.5f}, true},
                      ArcCase{"FacingBackAcrossTheSeamNegative", -179, {-0.3f, 0, -1.5f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Facing, HeadingsAndDirectionsAgree) {
  EXPECT_NEAR(Facing::YawOf(Facing::DirectionOf(30), 0), 30, 1e-4);
  EXPECT_NEAR(Facing::YawOf(Vec3(1, 0, 0), 0), 90, 1e-4);
  // The second argument comes back when the direction has no part along the ground.
  EXPECT_NEAR(Facing::YawOf(Vec3(0, 3, 0), 42), 42, 1e-4);  // straight up: no heading
}

TEST(Facing, TurnsTheShortWayByAtMostTheStep) {
  EXPECT_NEAR(Facing::TurnTowards(170, -170, 5), 175, 1e-4);
  // The short way is 20 degrees through 180, so a step of 50 stops at the target instead of
  // passing it.
  EXPECT_NEAR(Facing::TurnTowards(170, -170, 50), -170, 1e-4);
  EXPECT_NEAR(Facing::TurnTowards(0, 90, 12), 12, 1e-4);
}

}  // namespace
}  // namespace platform::testing

namespace platform {
namespace {

// Nothing that is not a number gets into a heading or a direction: a live character's facing
// stays finite whatever it is asked to turn towards.
TEST(Facing, NumbersThatAreNotFiniteNeverSpread) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FLOAT_EQ(Facing::YawOf(engine::Vec3(nan, 0, 1), 30.0f), 30.0f);
  EXPECT_FLOAT_EQ(Facing::YawOf(engine::Vec3(inf, 0, 1), 30.0f), 30.0f);
  EXPECT_FLOAT_EQ(Facing::TurnTowards(10.0f, nan, 90.0f), 10.0f);
  EXPECT_FLOAT_EQ(Facing::TurnTowards(nan, 20.0f, 5.0f), 20.0f);
  EXPECT_FLOAT_EQ(Facing::TurnTowards(10.0f, 20.0f, nan), 10.0f);
  EXPECT_FLOAT_EQ(Facing::TurnTowards(10.0f, 100.0f, inf), 100.0f);
  engine::Vec3 d = Facing::DirectionOf(inf);
  EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.z));
}

}  // namespace
}  // namespace platform
