// Which movements take a sample, how the smoothed list follows the raw one, and ageing.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/effects/trail_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

constexpr double kDt = 1.0 / 60.0;

// --- the minimum distance -------------------------------------------------------------------

struct DistanceCase {
  std::string name;
  Vec3 move;
  size_t points;
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class TrailDistance : public TrailTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(TrailDistance, SamplesOnlyWhenTheCarrierMovedMoreThanTheMinimum) {
  MakeSword();
  Step();  // the enable happened where the carrier stands
  MoveAndStep(GetParam().move);
  EXPECT_EQ(trail->Points().size(), GetParam().points);
  EXPECT_EQ(trail->SmoothedPoints().size(), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TrailDistance,
    ::testing::Values(DistanceCase{"NoMove", Vec3(0.0f), 0},
                      DistanceCase{"HalfTheMinimum", Vec3(0.05f, 0.0f, 0.0f), 0},
                      DistanceCase{"ExactlyTheMinimum", Vec3(0.1f, 0.0f, 0.0f), 0},
                      DistanceCase{"JustOverTheMinimum", Vec3(0.1001f, 0.0f, 0.0f), 1},
                      DistanceCase{"FarAway", Vec3(0.0f, 0.0f, 50.0f), 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(TrailTest, MarkersMovingWithoutTheCarrierTakeNoSample) {
  MakeSword();
  Step();
  tip->SetLocalPosition(Vec3(5.0f, 1.0f, 0.0f));
  Step();
  EXPECT_TRUE(trail->Points().empty());
}

TEST_F(TrailTest, TheDistanceIsMeasuredFromWhereTheCarrierStoodAtTheEnable) {
  MakeSword({}, Vec3(10.0f, 0.0f, 0.0f));
  MoveAndStep(Vec3(10.05f, 0.0f, 0.0f));
  EXPECT_TRUE(trail->Points().empty());
  MoveAndStep(Vec3(10.2f, 0.0f, 0.0f));
  EXPECT_EQ(trail->Points().size(), 1u);
}

// --- first, second and fourth samples ----------------------------------------------------------

TEST_F(TrailTest, FirstSampleStandsOnceInBothListsAndDrawsNothing) {
  MakeSword();
  MoveAndStep(Vec3(1.0f, 0.0f, 0.0f));
  ASSERT_EQ(trail->Points().size(), 1u);
  ASSERT_EQ(trail->SmoothedPoints().size(), 1u);
  EXPECT_EQ(trail->SmoothedPoints()[0], trail->Points()[0]);  // the same record
  ExpectNear(Raw(0).basePosition, Vec3(1.0f, 0.0f, 0.0f));
  ExpectNear(Raw(0).tipPosition, Vec3(1.0f, 1.0f, 0.0f));
  EXPECT_DOUBLE_EQ(Raw(0).timeCreated, engine::Time::Now());
  ExpectNear(trail->LastPosition(), Vec3(1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(TrailMesh().Empty());
}

TEST_F(TrailTest, SecondSampleStandsFiveTimesAndMakesTheFirstQuads) {
  MakeSword();
  MoveAndStep(Vec3(1.0f, 0.0f, 0.0f));
  MoveAndStep(Vec3(2.0f, 0.0f, 0.0f));
  ASSERT_EQ(trail->Points().size(), 2u);
  ASSERT_EQ(trail->SmoothedPoints().size(), 6u);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(trail->SmoothedPoints()[i], trail->Points()[1]);

  const engine::Mesh& mesh = TrailMesh();
  ASSERT_EQ(mesh.Vertices().size(), 12u);
  EXPECT_EQ(mesh.Colors().size(), 12u);
  EXPECT_EQ(mesh.UVs().size(), 12u);
  ASSERT_EQ(mesh.Triangles().size(), 30u);
  // The last five pairs coincide while they share one record.
  for (size_t i = 1; i < 6; ++i) {
    ExpectNear(mesh.Vertices()[2 * i], Vec3(2.0f, 0.0f, 0.0f));
    ExpectNear(mesh.Vertices()[2 * i + 1], Vec3(2.0f, 1.0f, 0.0f));
  }
}

// Zig-zag positions, so that no move is a slide of the newest sample.
const std::array<Vec3, 5> kZigZag = {Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 1.0f),
                                     Vec3(3.0f, 0.0f, 0.0f), Vec3(4.0f, 0.0f, 1.0f),
                                     Vec3(5.0f, 0.0f, 0.0f)};

TEST_F(TrailTest, FourthSampleReplacesTheLastSixteenBySplinePoints) {
  MakeSword();
  for (size_t k = 0; k < 4; ++k) MoveAndStep(kZigZag[k]);
  ASSERT_EQ(trail->Points().size(), 4u);
  const auto& smoothed = trail->SmoothedPoints();
  ASSERT_EQ(smoothed.size(), 16u);
  ExpectNear(Smoothed(0).tipPosition, Raw(0).tipPosition);
  ExpectNear(Smoothed(0).basePosition, Raw(0).basePosition);
  ExpectNear(Smoothed(15).tipPosition, Raw(3).tipPosition);
  ExpectNear(Smoothed(15).basePosition, Raw(3).basePosition);

  // New records throughout: none is shared with a raw sample any more.
  for (auto s : smoothed) {
    for (auto r : trail->Points()) EXPECT_NE(s, r);
  }

  // Times run from the oldest raw sample's, in steps of a sixteenth of the span; the newest
  // gets 15/16 of the way, not the newest raw sample's time.
  double t0 = Raw(0).timeCreated, t1 = Raw(3).timeCreated;
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_NEAR(Smoothed(i).timeCreated, t0 + (t1 - t0) * static_cast<double>(i) / 16.0, 1e-12);
  }

  std::vector<Vec3> tips;
  MeleeWeaponTrail::CatmullRom(
      {Raw(0).tipPosition, Raw(1).tipPosition, Raw(2).tipPosition, Raw(3).tipPosition}, 4, tips);
  for (size_t i = 0; i < 16; ++i) ExpectNear(Smoothed(i).tipPosition, tips[i]);
}

TEST_F(TrailTest, FifthSampleReplacesOnlyTheEntriesOfTheLastFourRawSamples) {
  MakeSword();
  for (size_t k = 0; k < 4; ++k) MoveAndStep(kZigZag[k]);
  std::vector<MeleeWeaponTrail::PointRef> before(trail->SmoothedPoints().begin(),
                                                 trail->SmoothedPoints().begin() + 5);
  std::vector<Vec3> beforeTips;
  for (size_t i = 0; i < 5; ++i) beforeTips.push_back(Smoothed(i).tipPosition);
  MoveAndStep(kZigZag[4]);
  ASSERT_EQ(trail->SmoothedPoints().size(), 21u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(trail->SmoothedPoints()[i], before[i]);
    ExpectNear(Smoothed(i).tipPosition, beforeTips[i]);
  }
  ExpectNear(Smoothed(5).tipPosition, Raw(1).tipPosition);
  ExpectNear(Smoothed(20).tipPosition, Raw(4).tipPosition);
}

TEST_F(TrailTest, SmoothingOverAListShortenedByPruningSkipsTheMissingEntries) {
  // Raw samples at 0.05, 0.6, 0.65 and 0.85 s, the fifth at 1.5 s: by then the oldest raw sample
  // has gone and so have the smoothed entries timed before 0.45 s, eight of sixteen.
  MakeSword();
  const double dt = 0.05;
  auto stepTo = [&](double t, Vec3 at) {
    while (engine::Time::Now() < t - 1e-9) MoveAndStep(at, dt);
  };
  stepTo(0.0 + dt, kZigZag[0]);  // first sample at 0.05
  stepTo(0.55, kZigZag[0]);
  stepTo(0.55 + dt, kZigZag[1]);  // 0.6
  stepTo(0.8, kZigZag[2]);        // sample at 0.65, then waits
  stepTo(0.85, kZigZag[3]);       // fourth sample at 0.85: the first smoothing
  ASSERT_EQ(trail->Points().size(), 4u);
  ASSERT_EQ(trail->SmoothedPoints().size(), 16u);
  stepTo(1.45, kZigZag[3]);
  size_t left = trail->SmoothedPoints().size();
  ASSERT_EQ(trail->Points().size(), 3u);  // the first raw sample is over a second old
  ASSERT_LT(left + 5, 16u);               // too few entries for a full replacement
  MoveAndStep(kZigZag[4], dt);
  ASSERT_EQ(trail->Points().size(), 4u);
  size_t m = trail->SmoothedPoints().size();
  ASSERT_EQ(m, left + 5);

  std::vector<Vec3> tips;
  MeleeWeaponTrail::CatmullRom(
      {Raw(0).tipPosition, Raw(1).tipPosition, Raw(2).tipPosition, Raw(3).tipPosition}, 4, tips);
  // Entry j gets curve position j + 16 - m: the first curve positions are skipped.
  for (size_t j = 0; j < m; ++j) ExpectNear(Smoothed(j).tipPosition, tips[j + 16 - m]);
}

// --- moving the newest sample --------------------------------------------------------------------

TEST_F(TrailTest, MovingTheNewestSampleShowsInEveryEntryThatSharesIt) {
  MakeSword();
  MoveAndStep(Vec3(1.0f, 0.0f, 0.0f));
  MoveAndStep(Vec3(2.0f, 0.0f, 0.0f));
  tip->SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));  // the carrier stays: a slide
  Step();
  ASSERT_EQ(trail->Points().size(), 2u);
  ExpectNear(Raw(1).tipPosition, Vec3(2.0f, 2.0f, 0.0f));
  for (size_t i = 1; i < 6; ++i) ExpectNear(Smoothed(i).tipPosition, Vec3(2.0f, 2.0f, 0.0f));
  ExpectNear(Smoothed(0).tipPosition, Vec3(1.0f, 1.0f, 0.0f));
  ExpectNear(TrailMesh().Vertices()[11], Vec3(2.0f, 2.0f, 0.0f));
}

TEST_F(TrailTest, AfterSmoothingAMoveReachesOnlyTheLastSmoothedEntry) {
  MakeSword();
  for (size_t k = 0; k < 4; ++k) MoveAndStep(kZigZag[k]);
  Vec3 before = Smoothed(14).tipPosition;
  double created = Raw(3).timeCreated;
  tip->SetLocalPosition(Vec3(0.0f, 3.0f, 0.0f));
  Step();
  ExpectNear(Raw(3).tipPosition, Vec3(4.0f, 3.0f, 1.0f));
  ExpectNear(Smoothed(15).tipPosition, Vec3(4.0f, 3.0f, 1.0f));
  ExpectNear(Smoothed(14).tipPosition, before);
  EXPECT_EQ(Raw(3).timeCreated, created);  // a move keeps the sample's time
}

// --- the turn angle
// -------------------------------------------------------------------------------

struct AngleCase {
  std::string name;
  float degrees;  // the turn between the first and the second pair of samples
  float nextMove;
  bool appends;
};
void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class TrailAngle : public TrailTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(TrailAngle, ATurnUpToTheLimitSlidesTheNewestSampleALargerOneAppends) {
  MakeSword();
  float a = glm::radians(GetParam().degrees);
  Vec3 c = Vec3(2.0f, 0.0f, 0.0f) + Vec3(std::cos(a), 0.0f, std::sin(a));
  MoveAndStep(Vec3(1.0f, 0.0f, 0.0f));
  MoveAndStep(Vec3(2.0f, 0.0f, 0.0f));
  MoveAndStep(c);
  ASSERT_EQ(trail->Points().size(), 3u);
  Vec3 next = c + Vec3(GetParam().nextMove, 0.0f, 0.0f);
  MoveAndStep(next);
  if (GetParam().appends) {
    EXPECT_EQ(trail->Points().size(), 4u);
    ExpectNear(trail->LastPosition(), next);
  } else {
    ASSERT_EQ(trail->Points().size(), 3u);
    EXPECT_EQ(trail->SmoothedPoints().size(), 11u);
    ExpectNear(Raw(2).tipPosition, next + Vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(Smoothed(10).tipPosition, next + Vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(trail->LastPosition(), c);  // stays where the last sample was appended
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, TrailAngle,
                         ::testing::Values(AngleCase{"Straight", 0.0f, 1.0f, false},
                                           AngleCase{"ExactlyTheLimit", 3.0f, 1.0f, false},
                                           AngleCase{"OverTheLimit", 3.5f, 1.0f, true},
                                           AngleCase{"StraightButBeyondTheMaximumDistance", 0.0f,
                                                     10.5f, true}),
                         [](const auto& info) { return info.param.name; });

// --- ageing
// ------------------------------------------------------------------------------------------

TEST_F(TrailTest, ASampleExactlyALifeTimeOldStaysOneAMomentOlderGoesFromBothLists) {
  MakeSword();
  const double dt = 0.25;                   // exact in binary, so ages come out exact
  MoveAndStep(Vec3(1.0f, 0.0f, 0.0f), dt);  // at 0.25
  MoveAndStep(Vec3(2.0f, 0.0f, 0.0f), dt);  // at 0.5
  for (int k = 0; k < 3; ++k) Step(dt);     // now 1.25: the first is exactly 1 s old
  ASSERT_DOUBLE_EQ(engine::Time::Now() - Raw(0).timeCreated, 1.0);
  EXPECT_EQ(trail->Points().size(), 2u);
  EXPECT_EQ(trail->SmoothedPoints().size(), 6u);

  Step(0.01);
  ASSERT_EQ(trail->Points().size(), 1u);
  ASSERT_EQ(trail->SmoothedPoints().size(), 5u);  // every reference to it is gone
  EXPECT_EQ(TrailMesh().Vertices().size(), 10u);

  Step(0.25);  // the second is now over a second old as well
  EXPECT_TRUE(trail->Points().empty());
  EXPECT_TRUE(trail->SmoothedPoints().empty());
  EXPECT_TRUE(TrailMesh().Empty());
  EXPECT_EQ(trail->LiveRecords(), 0u);
}

TEST_F(TrailTest, ALoneSmoothedEntryLeavesTheMeshAsItWas) {
  // Smoothed records are timed before their raw samples, so the smoothed list can run down to
  // one entry while raw samples remain: the mesh is then neither rebuilt nor cleared.
  MakeSword([](MeleeWeaponTrail& t) { t.subdivisions = 0; });
  const double dt = 0.25;
  for (size_t k = 0; k < 4; ++k) MoveAndStep(kZigZag[k], dt);  // at 0.25 .. 1.0
  ASSERT_EQ(trail->SmoothedPoints().size(), 4u);
  // Times 0.25, 0.4375, 0.625, 0.8125 against raw 0.25, 0.5, 0.75, 1.0.
  Step(0.5);   // 1.5: smoothed entries before 0.5 go, raw ones before 0.5 too
  Step(0.25);  // 1.75: only the 0.8125 entry is left of the smoothed list
  ASSERT_EQ(trail->SmoothedPoints().size(), 1u);
  ASSERT_EQ(trail->Points().size(), 2u);
  EXPECT_EQ(TrailMesh().Vertices().size(), 4u);  // as built at 1.5 from two entries
}

}  // namespace
}  // namespace game::testing
