// Prop animations handed to tweens, the orbit, the billboard and the random forest.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera_ray.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "game/effects/ArrowEffect.h"
#include "game/effects/BillboardBar.h"
#include "game/effects/ForestMaker.h"
#include "game/effects/LoopRotate.h"
#include "game/effects/RotateAroundTarget.h"
#include "game/effects/Rotation.h"
#include "tests/game/effects/effects_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Collects the engine's tweens that target this object and are not done, so a test can check what
// an effect asked for. The pointers are borrowed from the engine's own list, so read them before
// stepping it further.
std::vector<engine::Tween*> TweensOn(const engine::SceneObject& o) {
  std::vector<engine::Tween*> out;
  for (const auto& t : engine::Engine::Current().Tweens()) {
    if (t->target.get() == &o && !t->Done()) out.push_back(t.get());
  }
  return out;
}

// --- LoopRotate ---------------------------------------------------------------------------------

struct LoopCase {
  // The effect's setting, then what its tween must show: the axis as an index into the mask (0 for
  // x, 1 for y, 2 for z) and the end angle on it in degrees.
  LoopRotate::rotateType movement;
  int axis;
  float target;
};

// The enum value indexes the table directly, so the names must stay in the enum's order and the
// value must lie between 0 and 5. A new movement needs its entry here.
const char* MovementName(LoopRotate::rotateType m) {
  static const char* kNames[] = {"xRotate",         "yRotate",         "zRotate",
                                 "xRotateOpposite", "yRotateOpposite", "zRotateOpposite"};
  return kNames[static_cast<int>(m)];
}
// GoogleTest finds this by argument type and prints the movement's name in failure messages
// instead of raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << MovementName(c.movement); }
// Becomes the suffix of the test's name, so each result must be unique and hold only letters,
// digits or underscores.
std::string LoopName(const ::testing::TestParamInfo<LoopCase>& info) {
  return MovementName(info.param.movement);
}

class LoopRotateTest : public EffectsTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopRotateTest, AsksForAnEndlessLocalTurnOnOneAxis) {
  engine::SceneObject& o = engine::Objects::Create("Windmill");
  AttachConfigured<LoopRotate>(o, [](LoopRotate& l) {
    l.movement = GetParam().movement;
    l.speed = 90.0f;
  });
  // The tween is requested when the behaviour starts, which takes a frame after it is attached.
  Step();  // starts
  auto tweens = TweensOn(o);
  ASSERT_EQ(tweens.size(), 1u);
  const engine::Tween& t = *tweens[0];
  EXPECT_EQ(t.kind, engine::Tween::Kind::Rotate);
  EXPECT_EQ(t.rotateMode, engine::RotateMode::Euler);
  EXPECT_TRUE(t.local);
  // Exactly one axis may be driven; a second set mask entry would let the tween overwrite an angle
  // it should leave alone.
  for (int a = 0; a < 3; ++a) EXPECT_EQ(t.mask[a], a == GetParam().axis) << "axis " << a;
  EXPECT_FLOAT_EQ(t.to[GetParam().axis], GetParam().target);
  EXPECT_TRUE(t.speedBased);
  // With a speed-based tween this field holds degrees per second, not seconds. At 90 a pass over
  // 150000 degrees lasts about 1667 s, so the restart is rarely reached.
  EXPECT_DOUBLE_EQ(t.duration, 90.0);
  // A negative count stands for endless repetition.
  EXPECT_LT(t.loops, 0);
  EXPECT_EQ(t.loopType, engine::TweenLoop::Restart);
}

using RT = LoopRotate::rotateType;
// The plain movements run towards negative angles and the opposite ones towards positive, with the
// same size of turn.
INSTANTIATE_TEST_SUITE_P(Movements, LoopRotateTest,
                         ::testing::Values(LoopCase{RT::xRotate, 0, -150000.0f},
                                           LoopCase{RT::yRotate, 1, -150000.0f},
                                           LoopCase{RT::zRotate, 2, -150000.0f},
                                           LoopCase{RT::xRotateOpposite, 0, 150000.0f},
                                           LoopCase{RT::yRotateOpposite, 1, 150000.0f},
                                           LoopCase{RT::zRotateOpposite, 2, 150000.0f}),
                         LoopName);

TEST_F(EffectsTest, LoopRotateOppositeOnYTurnsTowardsPositiveAngles) {
  engine::SceneObject& o = engine::Objects::Create("Wheel");
  AttachConfigured<LoopRotate>(o, [](LoopRotate& l) {
    l.movement = LoopRotate::rotateType::yRotateOpposite;
    l.speed = 60.0f;
  });
  Step(0.25, 2);  // starts in the first frame, turns in the second
  // Only the second frame turns the wheel: 60 degrees per second for 0.25 s gives 15.
  EXPECT_NEAR(o.LocalEuler().y, 15.0f, 1e-3f);
}

TEST_F(EffectsTest, LoopRotateWithAnUnknownMovementMakesNoRequest) {
  engine::SceneObject& o = engine::Objects::Create("Wheel");
  // The known movements are 0 to 5, so 6 is the first value that matches none of them. It must
  // start without asking for a tween.
  AttachConfigured<LoopRotate>(o, [](LoopRotate& l) { l.movement = static_cast<RT>(6); });
  Step();
  EXPECT_TRUE(TweensOn(o).empty());
}

// --- Rotation and ArrowEffect ----------------------------------------------------------------

TEST_F(EffectsTest, RotationTiltsOnceAndSpinsThreeTurnsEveryEightTenths) {
  engine::SceneObject& o = engine::Objects::Create("Coin");
  o.Add<Rotation>();
  Step();
  // The tilt is set directly at the start, so it is complete after one frame, while the spin is
  // left to the tween.
  EXPECT_NEAR(o.LocalEuler().z, 5.0f, 1e-3f);
  auto tweens = TweensOn(o);
  ASSERT_EQ(tweens.size(), 1u);
  const engine::Tween& t = *tweens[0];
  EXPECT_FALSE(t.local);
  EXPECT_EQ(t.rotateMode, engine::RotateMode::Euler);
  EXPECT_TRUE(t.mask[1] && !t.mask[0] && !t.mask[2]);
  // Three turns of 360 degrees, in the negative direction. As the tween is not speed-based, its
  // duration is the 0.8 s that all three take together.
  EXPECT_FLOAT_EQ(t.to.y, -1080.0f);
  EXPECT_FALSE(t.speedBased);
  EXPECT_DOUBLE_EQ(t.duration, 0.8);
  EXPECT_LT(t.loops, 0);
  EXPECT_EQ(t.loopType, engine::TweenLoop::Restart);
}

TEST_F(EffectsTest, ArrowEffectBobsAtOneUnitPerSecondThereAndBack) {
  engine::SceneObject& o = engine::Objects::Create("Arrow");
  o.Add<ArrowEffect>();
  Step(0.25);  // starts
  auto tweens = TweensOn(o);
  ASSERT_EQ(tweens.size(), 1u);
  EXPECT_TRUE(tweens[0]->local);
  EXPECT_EQ(tweens[0]->loopType, engine::TweenLoop::PingPong);
  EXPECT_LT(tweens[0]->loops, 0);
  // The starting frame moved nothing, so these two frames give 0.5 s at one unit per second, hence
  // y = 0.5.
  Step(0.25, 2);
  EXPECT_NEAR(o.LocalPosition().y, 0.5f, 1e-4f);
  // That makes 1.5 s of movement. The way up takes 0.98 s and the remaining 0.52 s leads down to
  // about 0.46; the checks only bracket this value.
  Step(0.25, 4);  // up to 0.98 and on its way back down
  EXPECT_LT(o.LocalPosition().y, 0.98f);
  EXPECT_GT(o.LocalPosition().y, 0.0f);
}

// --- RotateAroundTarget ------------------------------------------------------------------------

TEST_F(EffectsTest, RotateAroundTargetStepsLeftThenFacesTheTarget) {
  engine::SceneObject& target = engine::Objects::Create("Pole");
  engine::SceneObject& o = engine::Objects::Create("Moon");
  o.SetPosition(Vec3(0.0f, 0.0f, -5.0f));  // facing +z, at the pole
  auto& orbit =
      AttachConfigured<RotateAroundTarget>(o, [&](RotateAroundTarget& r) { r.target = target; });
  EXPECT_FLOAT_EQ(orbit.speed, 3.0f);
  // One frame both starts the orbit and moves it: 3 units per second for 0.5 s is 1.5 to the left,
  // which is -x while facing +z. The turn comes after the move, so the new forward points from the
  // new place to the pole.
  Step(0.5);
  ExpectNear(o.Position(), Vec3(-1.5f, 0.0f, -5.0f));
  ExpectNear(o.Forward(), glm::normalize(Vec3(1.5f, 0.0f, 5.0f)));
  // Round and round, slowly drifting outwards.
  for (int k = 0; k < 600; ++k) Step();
  float r = glm::length(o.Position());
  EXPECT_GT(r, 5.0f);
  EXPECT_LT(r, 6.0f);
  ExpectNear(o.Forward(), glm::normalize(-o.Position()), 1e-4f);
}

TEST_F(EffectsTest, RotateAroundTargetWithoutATargetStaysStill) {
  engine::SceneObject& o = engine::Objects::Create("Moon");
  o.SetPosition(Vec3(1.0f, 2.0f, 3.0f));
  o.Add<RotateAroundTarget>();
  // Several frames, so that a drift or turn in any of them would add up and show.
  Step(0.25, 8);
  ExpectNear(o.Position(), Vec3(1.0f, 2.0f, 3.0f));
  ExpectNear(o.Forward(), Vec3(0.0f, 0.0f, 1.0f));
}

// --- BillboardBar -------------------------------------------------------------------------------

TEST_F(EffectsTest, BillboardBarFindsTheMainCameraAndTurnsFromTheNextFrame) {
  engine::SceneObject& bar = engine::Objects::Create("HealthBar");
  auto& canvas = bar.Add<engine::Canvas>();
  auto& billboard = bar.Add<BillboardBar>();
  Step(1.0 / 60.0, 3);  // no camera: keeps looking, no turn
  EXPECT_FALSE(billboard.m_Camera);
  ExpectNear(bar.Forward(), Vec3(0.0f, 0.0f, 1.0f));

  engine::Camera& camera = MakeMainCamera(Vec3(0.0f, 5.0f, -10.0f));
  // The roll of 10 degrees matters: it leaves the forward direction as it is and shows only in the
  // up direction, which is why both are compared below.
  camera.Object().SetEuler(Vec3(20.0f, 30.0f, 10.0f));
  Step();
  // The frame that finds the camera only stores it, here and in the canvas on the same object.
  // Turning waits for the following frame.
  EXPECT_EQ(billboard.m_Camera.get(), &camera);
  EXPECT_EQ(canvas.renderCamera.get(), &camera);
  ExpectNear(bar.Forward(), Vec3(0.0f, 0.0f, 1.0f));  // not yet

  Step();
  ExpectNear(bar.Forward(), camera.Object().Forward());
  ExpectNear(bar.Up(), camera.Object().Up());
}

TEST_F(EffectsTest, BillboardBarWithAnInactiveCameraSearchesAgain) {
  engine::Camera& first = MakeMainCamera();
  // This bar has no canvas, so the search must also work where there is none to hand the camera
  // to.
  engine::SceneObject& bar = engine::Objects::Create("HealthBar");
  auto& billboard = bar.Add<BillboardBar>();
  Step();
  ASSERT_EQ(billboard.m_Camera.get(), &first);
  // The stored camera still exists but is inactive, and that alone must send the bar back to
  // searching.
  first.Object().Hide();
  engine::Camera& second = MakeMainCamera();
  second.Object().SetEuler(Vec3(0.0f, 90.0f, 0.0f));
  Step();
  EXPECT_EQ(billboard.m_Camera.get(), &second);
  Step();
  // A yaw of 90 degrees takes +z to +x, so the bar now follows the second camera.
  ExpectNear(bar.Forward(), Vec3(1.0f, 0.0f, 0.0f));
}

// --- ForestMaker
// -----------------------------------------------------------------------------------

class ForestTest : public EffectsTest {
 protected:
  // Builds a forest and runs its start. The template's scale of 3 and slant of 30 degrees are
  // deliberately unlike the defaults, so the tests can tell whether a tree replaces the template's
  // value or builds on it.
  void Plant(int amount, float radius, std::uint32_t seed) {
    tree = Eng().CreateTemplate("Tree");
    tree->SetLocalScale(Vec3(3.0f));
    tree->SetLocalEuler(Vec3(0.0f, 0.0f, 30.0f));
    ground = &engine::Objects::Create("Ground");
    AttachConfigured<ForestMaker>(engine::Objects::Create("Forest"), [&](ForestMaker& f) {
      f.m_treePrefab = tree;
      f.m_amount = amount;
      f.m_ground = ground;
      f.m_radiusDistance = radius;
    });
    // Seeded last, right before the frame that plants, so that the forest's draws begin at the
    // start of the sequence and a test can replay them.
    engine::Random::Seed(seed);
    Step();  // starts
  }
  // Finds the planted trees by name among the scene's roots, in root order, which the layout test
  // matches against draw order. A tree with a parent would not be found.
  std::vector<engine::SceneObject*> Trees() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& r : engine::Engine::Current().ActiveScene()->Roots()) {
      if (r->Name() == "Tree") out.push_back(r.get());
    }
    return out;
  }

  // Stays null unless Plant is called, which is how a test gets a forest without a template.
  std::shared_ptr<engine::SceneObject> tree;
  engine::SceneObject* ground = nullptr;
};

// Where the cell (i, j) puts its tree: odd rows shifted by one radius.
Vec3 Cell(int i, int j, float r) {
  // Compared with 0 and not with 1, because in C++ -1 % 2 is -1 and odd rows below the middle
  // would otherwise lose their shift.
  int o = j % 2 != 0 ? 1 : 0;
  // Columns are two radii apart and rows 1.866 radii. At radius 2, cell (-1, -1) gives x = (-2 +
  // 1) * 2 = -2 and z = -3.732.
  return Vec3(static_cast<float>(2 * i + o) * r, 0.0f, static_cast<float>(j) * 1.866f * r);
}

TEST(ForestCell, StaggersOddRowsByOneRadius) {
  ExpectNear(Cell(0, 1, 2.0f), Vec3(2.0f, 0.0f, 3.732f));
  ExpectNear(Cell(-1, -1, 2.0f), Vec3(-2.0f, 0.0f, -3.732f));
  ExpectNear(Cell(1, 0, 2.0f), Vec3(4.0f, 0.0f, 0.0f));
}

// Here half is the amount divided by two and rounded down: the grid runs from -half to half both
// ways, so amounts 4 and 5 both give 25 cells while their grounds differ.
struct ForestCase {
  std::string name;
  int amount;
  int half;
  Vec3 groundScale;
};
void PrintTo(const ForestCase& c, std::ostream* os) { *os << c.name; }

class ForestLayout : public ForestTest, public ::testing::WithParamInterface<ForestCase> {};

TEST_P(ForestLayout, FillsTheStaggeredGridInDrawOrder) {
  const ForestCase& c = GetParam();
  const float radius = 2.0f;
  Plant(c.amount, radius, 1234);
  ExpectNear(ground->LocalScale(), c.groundScale, 1e-3f);

  // The same draws, replayed: placement, then scale and the three angles of a placed tree.
  struct Expected {
    Vec3 position;
    float scale;
    Vec3 angles;
  };
  std::vector<Expected> want;
  // The same seed restarts the same sequence. From here the replay must draw exactly as often and
  // in the same order as the forest did, since one draw more or less shifts every later tree.
  engine::Random::Seed(1234);
  for (int i = -c.half; i <= c.half; ++i) {
    for (int j = -c.half; j <= c.half; ++j) {
      // An empty cell uses up one draw, a planted one five: this one, the scale and three angles.
      if (engine::Random::Range(0.0f, 1.0f) > 0.5f) continue;
      Expected e{Cell(i, j, radius), 0.0f, Vec3(0.0f)};
      e.scale = engine::Random::Range(1.0f, 1.5f);
      e.angles.x = engine::Random::Range(-10.0f, 10.0f);
      e.angles.y = engine::Random::Range(-180.0f, 180.0f);
      e.angles.z = engine::Random::Range(-10.0f, 10.0f);
      want.push_back(e);
    }
  }
  auto trees = Trees();
  // Stops the test here on a mismatch, as the loop below indexes both lists with one counter.
  ASSERT_EQ(trees.size(), want.size());
  for (size_t k = 0; k < trees.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(trees[k]->Parent(), nullptr);
    ExpectNear(trees[k]->Position(), want[k].position);
    // The drawn scale replaces the template's 3 instead of multiplying it.
    ExpectNear(trees[k]->LocalScale(), Vec3(want[k].scale));
    EXPECT_GE(want[k].scale, 1.0f);
    EXPECT_LE(want[k].scale, 1.5f);
    // On top of the template's own slant, about the tree's own axes.
    engine::Quat q =
        engine::EulerToQuat(Vec3(0.0f, 0.0f, 30.0f)) * engine::EulerToQuat(want[k].angles);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(trees[k]->Rotation(), q)), 1.0f, 1e-5f);
  }
}

// Ground scales are for radius 2: 10 per unit of amount along x and 9.33 along z, with y left at
// 1. An amount of zero flattens the ground but still leaves the single cell (0, 0) to be drawn.
INSTANTIATE_TEST_SUITE_P(Sizes, ForestLayout,
                         ::testing::Values(ForestCase{"Four", 4, 2, Vec3(40.0f, 1.0f, 37.32f)},
                                           ForestCase{"Five", 5, 2, Vec3(50.0f, 1.0f, 46.65f)},
                                           ForestCase{"One", 1, 0, Vec3(10.0f, 1.0f, 9.33f)},
                                           ForestCase{"Zero", 0, 0, Vec3(0.0f, 1.0f, 0.0f)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ForestTest, TreesStandWhereTheWorkedExamplesSay) {
  // A seed under which the cells (0, 1) and (-1, -1) of a forest of 4 both get a tree.
  auto filled = [](int wi, int wj) {
    for (int i = -2; i <= 2; ++i) {
      for (int j = -2; j <= 2; ++j) {
        bool placed = engine::Random::Range(0.0f, 1.0f) <= 0.5f;
        if (i == wi && j == wj) return placed;
        if (placed) {
          // Skips the scale and angle draws of a planted tree. Their values do not matter, only
          // that four are used up before the next cell.
          for (int k = 0; k < 4; ++k) engine::Random::Range(0.0f, 1.0f);
        }
      }
    }
    return false;
  };
  std::uint32_t seed = 1;
  for (;; ++seed) {
    // Each check reads the sequence from its beginning, so the seed is set again before the second
    // one.
    engine::Random::Seed(seed);
    bool first = filled(-1, -1);
    engine::Random::Seed(seed);
    if (first && filled(0, 1)) break;
  }
  // Plant seeds the engine with the same number, so both cells are filled in the real forest too.
  Plant(4, 2.0f, seed);
  auto standsAt = [&](Vec3 p) {
    for (engine::SceneObject* t : Trees()) {
      if (glm::distance(t->Position(), p) < 1e-4f) return true;
    }
    return false;
  };
  EXPECT_TRUE(standsAt(Vec3(2.0f, 0.0f, 3.732f)));
  EXPECT_TRUE(standsAt(Vec3(-2.0f, 0.0f, -3.732f)));
}

TEST_F(ForestTest, AboutHalfTheCellsGetATree) {
  Plant(20, 1.0f, 99);  // 21 x 21 cells
  auto trees = Trees();
  // 441 / 2 is 220 in whole numbers, so between 161 and 279 trees pass. The expected spread is
  // about 10.5 trees, which leaves wide room even if the seed is changed.
  EXPECT_GT(trees.size(), 441u / 2 - 60);
  EXPECT_LT(trees.size(), 441u / 2 + 60);
}

TEST_F(ForestTest, WithoutATemplateNothingHappens) {
  ground = &engine::Objects::Create("Ground");
  AttachConfigured<ForestMaker>(engine::Objects::Create("Forest"), [&](ForestMaker& f) {
    f.m_amount = 4;
    f.m_ground = ground;
  });
  Step();
  // The ground keeps its scale as well, so a missing template stops the work before the ground is
  // resized, not just before planting.
  ExpectNear(ground->LocalScale(), Vec3(1.0f));
  EXPECT_TRUE(Trees().empty());
}

}  // namespace
}  // namespace game::testing
