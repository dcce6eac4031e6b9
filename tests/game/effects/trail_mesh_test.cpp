// The ribbon mesh: colour and width by age, UVs, triangle order, and the spline it is laid on.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/effects/trail_fixture.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::Vec3;

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

// Two samples a quarter second apart, then a quarter second of waiting: the older is 0.5 s old,
// the newer 0.25 s, on a one-second life. The blade runs from y = 0 to y = 1.
class TrailRibbon : public TrailTest {
 protected:
  void TwoSamples(const Setup& setup) {
    MakeSword(setup);
    MoveAndStep(Vec3(1.0f, 0.0f, 0.0f), 0.25);
    MoveAndStep(Vec3(2.0f, 0.0f, 0.0f), 0.25);
    Step(0.25);
  }
};

struct RampCase {
  std::string name;
  std::vector<Color> colors;
  Color atHalfLife;     // the older sample's pair
  Color atQuarterLife;  // the newer sample's pairs
};
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }

class TrailColour : public TrailRibbon, public ::testing::WithParamInterface<RampCase> {};

TEST_P(TrailColour, FollowsTheRampByAge) {
  TwoSamples([](MeleeWeaponTrail& t) { t._colors = GetParam().colors; });
  const auto& colors = TrailMesh().Colors();
  ASSERT_EQ(colors.size(), 12u);
  ExpectColor(colors[0], GetParam().atHalfLife);
  ExpectColor(colors[1], GetParam().atHalfLife);
  for (size_t v = 2; v < 12; ++v) ExpectColor(colors[v], GetParam().atQuarterLife);
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 0.5f}, kBlack{0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Ramps, TrailColour,
    ::testing::Values(
        // No ramp: white fading to transparent black over the life.
        RampCase{"Empty", {}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.75f, 0.75f, 0.75f, 0.75f}},
        RampCase{"OneEntry", {kRed}, kRed, kRed},
        RampCase{"TwoEntries", {kRed, kBlack}, {0.5f, 0, 0, 0.5f}, {0.75f, 0, 0, 0.75f}},
        // f = 0.5 falls on the middle entry; f = 0.25 halfway between the first two.
        RampCase{"ThreeEntries", {kRed, kGreen, kBlue}, kGreen, {0.5f, 0.5f, 0, 1}}),
    [](const auto& info) { return info.param.name; });

struct SizeCase {
  std::string name;
  std::vector<float> sizes;
  float atHalfLife, atQuarterLife;  // the width as a fraction of the blade
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class TrailWidth : public TrailRibbon, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TrailWidth, WidensTheStripBeyondBothMarkers) {
  TwoSamples([](MeleeWeaponTrail& t) { t._sizes = GetParam().sizes; });
  const auto& v = TrailMesh().Vertices();
  ASSERT_EQ(v.size(), 12u);
  // Each end extends by half the width, in blade lengths.
  float half = GetParam().atHalfLife * 0.5f;
  ExpectNear(v[0], Vec3(1.0f, -half, 0.0f));
  ExpectNear(v[1], Vec3(1.0f, 1.0f + half, 0.0f));
  float quarter = GetParam().atQuarterLife * 0.5f;
  ExpectNear(v[2], Vec3(2.0f, -quarter, 0.0f));
  ExpectNear(v[3], Vec3(2.0f, 1.0f + quarter, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Ramps, TrailWidth,
    ::testing::Values(SizeCase{"Empty", {}, 0.0f, 0.0f}, SizeCase{"OneEntry", {2.0f}, 2.0f, 2.0f},
                      SizeCase{"ZeroToOne", {0.0f, 1.0f}, 0.5f, 0.25f},
                      SizeCase{"ThreeEntries", {1.0f, 0.0f, 1.0f}, 0.0f, 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST_F(TrailRibbon, LongerBladesWidenInProportion) {
  TwoSamples([](MeleeWeaponTrail& t) { t._sizes = {1.0f}; });
  tip->SetLocalPosition(Vec3(0.0f, 4.0f, 0.0f));  // slides the newest sample
  Step(0.0);
  const auto& v = TrailMesh().Vertices();
  ExpectNear(v[2], Vec3(2.0f, -2.0f, 0.0f));
  ExpectNear(v[3], Vec3(2.0f, 6.0f, 0.0f));
}

TEST_F(TrailRibbon, UVsRunAlongTheStripAndAcrossTheBlade) {
  TwoSamples({});
  const auto& uv = TrailMesh().UVs();
  ASSERT_EQ(uv.size(), 12u);
  for (size_t i = 0; i < 6; ++i) {
    float u = static_cast<float>(i) / 6.0f;  // the last pair gets 5/6, not 1
    EXPECT_FLOAT_EQ(uv[2 * i].x, u);
    EXPECT_FLOAT_EQ(uv[2 * i].y, 0.0f);
    EXPECT_FLOAT_EQ(uv[2 * i + 1].x, u);
    EXPECT_FLOAT_EQ(uv[2 * i + 1].y, 1.0f);
  }
}

TEST_F(TrailRibbon, TrianglesMakeTwoPerQuadInOrder) {
  TwoSamples({});
  const auto& t = TrailMesh().Triangles();
  ASSERT_EQ(t.size(), 30u);
  for (std::int32_t i = 1; i < 6; ++i) {
    const std::int32_t* q = &t[static_cast<size_t>(6 * (i - 1))];
    std::array<std::int32_t, 6> got{q[0], q[1], q[2], q[3], q[4], q[5]};
    std::array<std::int32_t, 6> want{2 * i - 2, 2 * i - 1, 2 * i, 2 * i + 1, 2 * i, 2 * i - 1};
    EXPECT_EQ(got, want) << "quad " << i;
  }
}

TEST_F(TrailRibbon, TheMeshIsNamedAfterTheCarrierAndDrawnWithTheMaterial) {
  TwoSamples({});
  EXPECT_EQ(TrailMesh().name, "SwordTrailMesh");
  engine::SceneObject* trailObject = trail->TrailObject();
  ASSERT_NE(trailObject, nullptr);
  EXPECT_EQ(trailObject->Name(), "Trail");
  EXPECT_EQ(trailObject->Parent(), nullptr);
  ExpectNear(trailObject->Position(), Vec3(0.0f));
  auto* holder = trailObject->Get<engine::MeshHolder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->mesh, trail->TrailMesh());
  auto* renderer = trailObject->Get<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->SharedMaterial(), material);
}

// --- the spline ------------------------------------------------------------------------------

struct SplineCase {
  std::string name;
  int slices;
  std::vector<Vec3> want;
};
void PrintTo(const SplineCase& c, std::ostream* os) { *os << c.name; }

class CatmullRomSpline : public ::testing::TestWithParam<SplineCase> {};

TEST_P(CatmullRomSpline, MatchesHandComputedPositions) {
  // A square's corners: the curve bulges outwards between them.
  std::array<Vec3, 4> p{Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)};
  std::vector<Vec3> out;
  MeleeWeaponTrail::CatmullRom(p, GetParam().slices, out);
  ASSERT_EQ(out.size(), GetParam().want.size());
  for (size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(out[i], GetParam().want[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Square, CatmullRomSpline,
    ::testing::Values(
        SplineCase{"NoSlices", 0, {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0)}},
        // Midpoints at u = 0.5, weights -1/16, 9/16, 9/16, -1/16 with the ends repeated.
        SplineCase{"OneSlice",
                   1,
                   {Vec3(0, 0, 0), Vec3(0.5f, -0.0625f, 0), Vec3(1, 0, 0), Vec3(1.125f, 0.5f, 0),
                    Vec3(1, 1, 0), Vec3(0.5f, 1.0625f, 0), Vec3(0, 1, 0)}},
        // Thirds: weights -2/27, 21/27, 9/27, -1/27 at u = 1/3, mirrored at u = 2/3.
        SplineCase{"TwoSlices",
                   2,
                   {Vec3(0, 0, 0), Vec3(8.0f / 27, -1.0f / 27, 0), Vec3(19.0f / 27, -2.0f / 27, 0),
                    Vec3(1, 0, 0), Vec3(30.0f / 27, 8.0f / 27, 0), Vec3(30.0f / 27, 19.0f / 27, 0),
                    Vec3(1, 1, 0), Vec3(19.0f / 27, 29.0f / 27, 0), Vec3(8.0f / 27, 28.0f / 27, 0),
                    Vec3(0, 1, 0)}}),
    [](const auto& info) { return info.param.name; });

TEST(CatmullRomSplineDefault, HasSixteenPositionsFromFirstToLast) {
  std::array<Vec3, 4> p{Vec3(0, 0, 0), Vec3(1, 2, 0), Vec3(3, 2, 1), Vec3(4, 0, 1)};
  std::vector<Vec3> out;
  MeleeWeaponTrail::CatmullRom(p, 4, out);
  ASSERT_EQ(out.size(), 16u);
  ExpectNear(out.front(), p[0]);
  ExpectNear(out[5], p[1]);
  ExpectNear(out[10], p[2]);
  ExpectNear(out.back(), p[3]);
}

}  // namespace
}  // namespace game::testing
