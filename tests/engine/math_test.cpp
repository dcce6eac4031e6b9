// Euler angles, the time tolerance, and transforms of objects in a tree.

#include "engine/math.h"

#include <bit>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Checks angle conversions, the time tolerance and the placement of objects in a tree, mostly
// against a second way of working out the same answer. Euler angles are compared with turns about
// single axes, the short yaw function with the full decomposition, and kept world placements with
// a walk up the parents. Several of these comparisons are exact, to the last bit, so changing the
// order of arithmetic on one side can break them. Tests that need objects derive from
// TransformTest, which starts an engine with an empty scene.
Quat About(float degrees, Vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// The same orientation, whatever the sign of the quaternion.
bool SameOrientation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

struct EulerCase {
  Vec3 degrees;
};

std::string Text(Vec3 v) {
  return "x" + ShortText(v.x) + "_y" + ShortText(v.y) + "_z" + ShortText(v.z);
}

// GoogleTest finds this by the type's namespace, so it has to stay beside EulerCase; otherwise a
// failure would print raw bytes in place of the angles.
void PrintTo(const EulerCase& c, std::ostream* os) { *os << Text(c.degrees); }

class EulerCompose : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerCompose, IsYawAfterPitchAfterRoll) {
  Vec3 e = GetParam().degrees;
  // In a quaternion product the rightmost factor acts first: roll about z, then pitch about x,
  // then yaw about y. Swapping factors gives another orientation as soon as two of the angles are
  // not zero.
  Quat expected = About(e.y, {0, 1, 0}) * About(e.x, {1, 0, 0}) * About(e.z, {0, 0, 1});
  EXPECT_TRUE(SameOrientation(EulerToQuat(e), expected));
  // Reading back gives the same orientation with the pitch in [-90, 90].
  Vec3 back = QuatToEuler(EulerToQuat(e));
  EXPECT_GE(back.x, -90.0f);
  EXPECT_LE(back.x, 90.0f);
  // The angles themselves may differ from the input, since a pitch of 120 comes back as 60 with
  // the other two turned, so only orientations are compared.
  EXPECT_TRUE(SameOrientation(EulerToQuat(back), EulerToQuat(e)));
}

INSTANTIATE_TEST_SUITE_P(Math, EulerCompose,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 0, 0}},
                                           EulerCase{{0, 0, 40}}, EulerCase{{10, 20, 30}},
                                           EulerCase{{-45, 135, 10}}, EulerCase{{120, 10, 0}},
                                           EulerCase{{-150, -60, 200}}, EulerCase{{89, 45, -30}},
                                           EulerCase{{0, 720, 0}}),
                         [](const ::testing::TestParamInfo<EulerCase>& info) {
                           return CaseName(Text(info.param.degrees));
                         });

// A yaw put in and the yaw read back, which is brought into a single turn: 270 becomes -90, 400
// becomes 40, and the three full turns of -1080 become 0.
struct YawCase {
  float yaw;
  float readBack;
};

void PrintTo(const YawCase& c, std::ostream* os) {
  *os << "yaw " << c.yaw << " reads back as " << c.readBack;
}

class PureYaw : public ::testing::TestWithParam<YawCase> {};

TEST_P(PureYaw, ReadsBackAsAPureYaw) {
  Vec3 back = QuatToEuler(EulerToQuat({0, GetParam().yaw, 0}));
  // Pitch and roll must be exactly zero, with no rounding residue, even when the yaw is beyond 90
  // degrees, where another set of angles could describe the same turn.
  EXPECT_EQ(back.x, 0.0f);
  EXPECT_EQ(back.z, 0.0f);
  EXPECT_NEAR(back.y, GetParam().readBack, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Math, PureYaw,
                         ::testing::Values(YawCase{0, 0}, YawCase{45, 45}, YawCase{90, 90},
                                           YawCase{135, 135}, YawCase{179, 179}, YawCase{-90, -90},
                                           YawCase{270, -90}, YawCase{-1080, 0}, YawCase{400, 40}),
                         [](const ::testing::TestParamInfo<YawCase>& info) {
                           return CaseName("Yaw" + ShortText(info.param.yaw));
                         });

// Pitching by 120 is the same as pitching by 60 with yaw and roll both turned by 180. EulerNear
// also accepts -180 for either of them.
TEST(MathTest, PitchPastNinetyReadsBackFolded) {
  Vec3 back = QuatToEuler(EulerToQuat({120, 0, 0}));
  EXPECT_NEAR(back.x, 60.0f, 1e-3f);
  EXPECT_TRUE(EulerNear(back, Vec3(60, 180, 180), 1e-3f));
}

TEST(MathTest, EulerNearComparesModulo360) {
  EXPECT_TRUE(EulerNear({0, 360, 0}, {0, 0, 0}, 0.01f));
  // The two yaws lie on either side of the wrap, only 0.005 degrees apart, although their plain
  // difference is almost 360.
  EXPECT_TRUE(EulerNear({0, -179.995f, 0}, {0, 180, 0}, 0.01f));
  EXPECT_FALSE(EulerNear({0, 10, 0}, {0, 11, 0}, 0.5f));
}

// The lengths of the vectors do not matter. A zero vector has no direction, and the angle is then
// defined as 0 rather than the NaN a division by its length would give.
TEST(MathTest, AngleBetweenDirections) {
  EXPECT_NEAR(AngleBetween({1, 0, 0}, {0, 0, 2}), 90.0f, 1e-4f);
  EXPECT_NEAR(AngleBetween({1, 0, 0}, {-3, 0, 0}), 180.0f, 1e-4f);
  EXPECT_EQ(AngleBetween({0, 0, 0}, {1, 0, 0}), 0.0f);
}

struct ToleranceCase {
  double now;
  double due;
  bool reached;
};

void PrintTo(const ToleranceCase& c, std::ostream* os) {
  *os << "at " << ShortText(c.now) << " a span due at " << ShortText(c.due)
      << (c.reached ? " has passed" : " has not passed");
}

class TimeTolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(TimeTolerance, ASpanHasPassedWhenAllButOneMicrosecondHas) {
  EXPECT_EQ(TimeReached(GetParam().now, GetParam().due), GetParam().reached);
}

// The limit is one microsecond: 0.9 short of the due time counts as reached, 2 short does not. The
// last row adds up the same moment in two ways, 61 / 60 and 1 / 60 + 1, which may differ in their
// last bits; the tolerance hides that.
INSTANTIATE_TEST_SUITE_P(
    Math, TimeTolerance,
    ::testing::Values(ToleranceCase{1.0, 1.0, true}, ToleranceCase{1.1, 1.0, true},
                      ToleranceCase{1 - 9e-7, 1.0, true}, ToleranceCase{1 - 2e-6, 1.0, false},
                      ToleranceCase{61.0 / 60, 1.0 / 60 + 1, true}),
    [](const ::testing::TestParamInfo<ToleranceCase>& info) {
      return CaseName("Now" + ShortText(info.param.now) + "Due" + ShortText(info.param.due));
    });

class TransformTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([](Scene&) {});
  }
};

// The child's offset (0, 0, 1) is doubled by the parent's scale, turned onto +x and added to the
// parent's position: 10 + 2 = 12. Setting world values goes the other way: a height of 4 divided
// by the scale 2 is a local 2, and facing 0 under a parent turned by 90 is a local yaw of -90.
TEST_F(TransformTest, ChildrenFollowTheirParentsPlacement) {
  SceneObject& parent = Objects::Create("Parent");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEuler({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  SceneObject& child = Objects::Create("Child", &parent);
  child.SetLocalPosition({0, 0, 1});
  Vec3 p = child.Position();
  EXPECT_NEAR(p.x, 12.0f, 1e-5f);  // +z turned 90 degrees about y points along +x
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_TRUE(EulerNear(child.Euler(), Vec3(0, 90, 0), 1e-3f));
  EXPECT_EQ(child.LossyScale(), Vec3(2, 2, 2));

  child.SetPosition({10, 4, 0});
  EXPECT_NEAR(child.LocalPosition().y, 2.0f, 1e-5f);
  child.SetEuler({0, 0, 0});
  EXPECT_TRUE(EulerNear(child.LocalEuler(), Vec3(0, -90, 0), 1e-3f));

  // Moving under another parent keeps the local placement, or the world one when asked.
  SceneObject& other = Objects::Create("Other");
  child.SetParent(&other, true);
  EXPECT_NEAR(child.Position().y, 4.0f, 1e-5f);
  EXPECT_TRUE(EulerNear(child.Euler(), Vec3(0, 0, 0), 1e-3f));
  // Without the second argument the local placement is kept. An object with no parent joins the
  // scene's roots at the end.
  child.SetParent(nullptr);
  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Roots().back().get(), &child);
  EXPECT_EQ(other.FindChild("Child"), nullptr);
}

// The world placement worked out from scratch, up the chain as it stands.
Mat4 MatrixFromScratch(const SceneObject& o) {
  // Uses only parent links and local matrices, so a stale world placement cannot leak into the
  // expected value.
  return o.Parent() ? MatrixFromScratch(*o.Parent()) * o.LocalMatrix() : o.LocalMatrix();
}
Quat RotationFromScratch(const SceneObject& o) {
  // Normalises at each level, not once at the end. The result is compared exactly, and a different
  // place for the rounding could change the last bits.
  return o.Parent() ? glm::normalize(RotationFromScratch(*o.Parent()) * o.LocalRotation())
                    : o.LocalRotation();
}

// A named change to the tree. The function applies it and returns the object to check, which need
// not be the child passed in: the copying case returns an object it has just made.
struct PlacementChange {
  const char* name;
  std::function<SceneObject&(SceneObject& grand, SceneObject& parent, SceneObject& child)> apply;
};

void PrintTo(const PlacementChange& change, std::ostream* os) { *os << change.name; }

// The parameter comes from WithParamInterface because TransformTest already derives from the
// GoogleTest fixture; TestWithParam would bring that base in a second time.
class KeptPlacement : public TransformTest,
                      public ::testing::WithParamInterface<PlacementChange> {};

// World placements are kept between changes: whatever changes up the tree after they were read,
// the next read gives exactly what working them out afresh gives.
TEST_P(KeptPlacement, FollowsEveryChangeUpTheTree) {
  SceneObject& grand = Objects::Create("Grand");
  grand.SetLocalPosition({1, 2, 3});
  grand.SetLocalEuler({0, 30, 0});
  SceneObject& parent = Objects::Create("Parent", &grand);
  parent.SetLocalPosition({0, 1, 0});
  parent.SetLocalScale({2, 2, 2});
  SceneObject& child = Objects::Create("Child", &parent);
  child.SetLocalPosition({0, 0, 1});
  child.SetLocalEuler({10, 0, 0});
  for (SceneObject* o : {&grand, &parent, &child}) {
    o->WorldMatrix();  // read once, so that each has a placement to keep
    o->Rotation();
    o->Position();
  }

  SceneObject& watched = GetParam().apply(grand, parent, child);
  // The first read has to notice the change; the second checks that what is kept after it is right
  // too.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(watched.WorldMatrix(), MatrixFromScratch(watched)) << GetParam().name;
    EXPECT_EQ(watched.Rotation(), RotationFromScratch(watched)) << GetParam().name;
    // The matrix is stored by columns, and the fourth one holds the translation.
    EXPECT_EQ(watched.Position(), Vec3(MatrixFromScratch(watched)[3])) << GetParam().name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Transform, KeptPlacement,
    ::testing::Values(
        PlacementChange{"GrandMoves",
                        [](SceneObject& g, SceneObject&, SceneObject& c) -> SceneObject& {
                          g.SetLocalPosition({5, 0, 0});
                          return c;
                        }},
        PlacementChange{"GrandTurns",
                        [](SceneObject& g, SceneObject&, SceneObject& c) -> SceneObject& {
                          g.SetLocalEuler({0, -45, 20});
                          return c;
                        }},
        PlacementChange{"ParentScales",
                        [](SceneObject&, SceneObject& p, SceneObject& c) -> SceneObject& {
                          p.SetLocalScale({1, 3, 1});
                          return c;
                        }},
        PlacementChange{"ParentPlacedInTheWorld",
                        [](SceneObject&, SceneObject& p, SceneObject& c) -> SceneObject& {
                          p.SetPosition({-4, 0, 9});
                          p.SetRotation(EulerToQuat({0, 90, 0}));
                          return c;
                        }},
        PlacementChange{"ChildMovesUnderAnotherParent",
                        [](SceneObject&, SceneObject&, SceneObject& c) -> SceneObject& {
                          SceneObject& other = Objects::Create("Other");
                          other.SetLocalPosition({0, 7, 0});
                          c.SetParent(&other);
                          return c;
                        }},
        PlacementChange{"GrandMovesUnderAnotherParentKeepingItsPlace",
                        [](SceneObject& g, SceneObject&, SceneObject& c) -> SceneObject& {
                          SceneObject& other = Objects::Create("Other");
                          other.SetLocalEuler({0, 0, 90});
                          g.SetParent(&other, true);
                          // Moving the new parent after the switch shows that the child two levels
                          // below now depends on it.
                          other.SetLocalPosition({3, 3, 3});
                          return c;
                        }},
        PlacementChange{"ParentLeavesTheTree",
                        [](SceneObject&, SceneObject& p, SceneObject& c) -> SceneObject& {
                          p.SetParent(nullptr);
                          return c;
                        }},
        PlacementChange{"ACopyIsPlacedUnderAMovedObject",
                        [](SceneObject& g, SceneObject& p, SceneObject&) -> SceneObject& {
                          SceneObject& copy = Objects::Instantiate(p, &g);
                          // The original and the copy start with the same placement, so the move
                          // comes after copying: the copy's child must follow it and not rest on a
                          // value carried over.
                          g.SetLocalPosition({0, -2, 0});
                          return *copy.Child(0);
                        }}),
    [](const ::testing::TestParamInfo<PlacementChange>& info) { return info.param.name; });

// The yaw read alone is the yaw QuatToEuler reads, to the bit: over every turn a character makes
// (a hundredth of a degree apart) and over orientations of every kind, unnormalised ones included.
TEST(MathTest, YawAloneIsTheSameBitsAsTheFullDecomposition) {
  int differ = 0;
  // Whole steps are counted and then scaled, so errors do not add up over the range from -180 to
  // 180, both ends included.
  for (int i = -18000; i <= 18000; ++i) {
    Quat q = EulerToQuat({0, static_cast<float>(i) * 0.01f, 0});
    // Comparing bits instead of values tells 0 from -0, and lets two NaNs with the same bits
    // match.
    if (std::bit_cast<std::uint32_t>(YawOf(q)) != std::bit_cast<std::uint32_t>(QuatToEuler(q).y)) {
      ++differ;
    }
  }
  // The fixed seed gives the same sequence in each run, so a failure can be repeated. The unsigned
  // arithmetic wraps around by design of the language.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, which gives a value from 0 up to but not including 1,
    // stretched here to the range from -2 up to 2.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 4.0f - 2.0f;
  };
  for (int i = 0; i < 20000; ++i) {
    Quat q(next(), next(), next(), next());
    if (std::bit_cast<std::uint32_t>(YawOf(q)) != std::bit_cast<std::uint32_t>(QuatToEuler(q).y)) {
      ++differ;
    }
  }
  // Special cases that random values would hardly hit: no turn in both signs, a half turn about y,
  // negative zeros, and a quaternion of all zeros.
  for (Quat q : {Quat(1, 0, 0, 0), Quat(-1, 0, 0, 0), Quat(0, 0, 1, 0), Quat(1, -0.0f, 0, -0.0f),
                 Quat(0, 0, 0, 0)}) {
    if (std::bit_cast<std::uint32_t>(YawOf(q)) != std::bit_cast<std::uint32_t>(QuatToEuler(q).y)) {
      ++differ;
    }
  }
  EXPECT_EQ(differ, 0);
}

// Writing the placement an object already has changes nothing, so what was worked out from it
// stands; a write that differs only in the sign of a zero is a change (traces print the sign).
TEST_F(TransformTest, WritingTheSamePlacementKeepsIt) {
  SceneObject& o = Objects::Create("Still");
  o.SetPosition({1, 0, 2});
  o.SetEuler({0, 30, 0});
  const auto stamp = o.PlacementStamp();
  o.SetPosition({1, 0, 2});
  o.SetEuler({0, 30, 0});
  EXPECT_EQ(o.PlacementStamp(), stamp);
  // 0 and -0 compare as equal, so finding this change takes more than a comparison with ==.
  o.SetPosition({1, -0.0f, 2});
  EXPECT_GT(o.PlacementStamp(), stamp);
  EXPECT_TRUE(std::signbit(o.Position().y));
  o.SetEuler({0, 31, 0});
  EXPECT_NEAR(o.Euler().y, 31.0f, 1e-3f);
  // Returning to the earlier angle is a change from 31, and the read must not give the value in
  // between.
  o.SetEuler({0, 30, 0});
  EXPECT_NEAR(o.Euler().y, 30.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
