// The benchmarks' straightforward weapon trail builds, frame by frame, exactly the mesh the game's
// trail builds: the comparison TrailNaive makes is between equal work.

#include "bench/naive_trail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/scene_object.h"
#include "game/effects/MeleeWeaponTrail.h"

namespace {

// One path and one set of trail settings. The path is a plain function of the frame number, so
// asking it once per trail gives both the same position.
struct TrailCase {
  const char* name;
  std::vector<engine::Color> colors;
  std::vector<float> sizes;
  int subdivisions;
  float lifeTime;
  // Where the carrier stands at frame k.
  engine::Vec3 (*path)(int k);
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

// One turn takes 12 frames of 30 degrees each: frame 3 is at 90 degrees. The remainder keeps the
// angle within one turn, so frame 15 lands exactly where frame 3 did.
engine::Vec3 Circle(int k) {
  float a = static_cast<float>(k % 12) * (6.2831853f / 12.0f);
  return {std::cos(a), 1.0f, std::sin(a)};
}
engine::Vec3 Line(int k) { return {0.3f * static_cast<float>(k), 0.0f, 0.0f}; }
engine::Vec3 Creep(int k) { return {0.02f * static_cast<float>(k), 0.0f, 0.0f}; }
// Height repeats every 3 frames and depth every 5, so the pattern of the two repeats after 15;
// frame 4 is at (2, 0.4, 1).
engine::Vec3 Zigzag(int k) {
  return {0.5f * static_cast<float>(k), (k % 3) * 0.4f, (k % 5) * 0.25f};
}

template <class Trail>
Trail& MakeSword(engine::Vec3 at, const TrailCase& c) {
  engine::SceneObject& sword = engine::Objects::Create("Sword");
  sword.SetPosition(at);
  engine::SceneObject& base = engine::Objects::Create("Sword._base", &sword);
  engine::SceneObject& tip = engine::Objects::Create("Sword._tip", &sword);
  tip.SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
  auto t = std::make_shared<Trail>();
  t->_base = base;
  t->_tip = tip;
  t->_material = std::make_shared<engine::Material>("Trail");
  t->_colors = c.colors;
  t->_sizes = c.sizes;
  t->subdivisions = c.subdivisions;
  t->_lifeTime = c.lifeTime;
  // Taken before the move below, which leaves t empty. The reference stays valid because the sword
  // object holds the component from then on.
  Trail& ref = *t;
  sword.Attach(std::move(t));
  return ref;
}

class NaiveTrail : public ::testing::TestWithParam<TrailCase> {};

TEST_P(NaiveTrail, BuildsTheSameMeshAsTheGamesTrail) {
  const TrailCase& c = GetParam();
  engine::Engine e;
  engine::BuildList list;
  list.Add("Test", [](engine::Scene&) {});
  e.SetBuildList(std::move(list));
  e.Start(0);
  engine::SceneObject& cam = engine::Objects::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.Add<engine::Camera>();
  auto& game = MakeSword<game::MeleeWeaponTrail>(c.path(0), c);
  auto& naive = MakeSword<bench::NaiveWeaponTrail>(c.path(0), c);
  size_t built = 0;
  // 200 frames of 1/60 s are about 3.3 s. That outlasts each lifetime in the table except the 5 s
  // of LongLife, whose run ends before its first points are that old.
  for (int k = 1; k <= 200; ++k) {
    game.Object().SetPosition(c.path(k));
    naive.Object().SetPosition(c.path(k));
    // Both trails are moved before the one step that updates them, so they see the same positions
    // and the same clock.
    e.Step(1.0 / 60.0);
    const engine::Mesh& a = *game.TrailMesh();
    const engine::Mesh& b = *naive.TrailMesh();
    ASSERT_EQ(a.Vertices(), b.Vertices()) << "frame " << k;
    ASSERT_EQ(a.Triangles(), b.Triangles()) << "frame " << k;
    ASSERT_EQ(a.UVs(), b.UVs()) << "frame " << k;
    // The counts must match first, since the loop below uses one index for both lists.
    ASSERT_EQ(a.Colors().size(), b.Colors().size()) << "frame " << k;
    for (size_t i = 0; i < a.Colors().size(); ++i) {
      const engine::Color &x = a.Colors()[i], &y = b.Colors()[i];
      ASSERT_TRUE(x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a)
          << "frame " << k << " colour " << i;
    }
    built = std::max(built, a.VertexCount());
  }
  // Two empty meshes would be equal as well, so without this a case that builds nothing would
  // pass.
  EXPECT_GT(built, 4u);  // the case did build a strip
}

const std::vector<engine::Color> kThree = {{1, 1, 1, 1}, {0.5f, 0.7f, 1, 0.5f}, {0, 0, 1, 0}};

INSTANTIATE_TEST_SUITE_P(
    Bench, NaiveTrail,
    ::testing::Values(
        TrailCase{"CircleThreeColours", kThree, {0.2f, 0.0f}, 4, 0.5f, Circle},
        TrailCase{"LineSlides", kThree, {0.2f, 0.1f, 0.0f}, 4, 0.5f, Line},
        TrailCase{"CreepMovesTheNewest", kThree, {1.0f}, 4, 0.7f, Creep},
        TrailCase{"ZigzagNoColoursNoSizes", {}, {}, 2, 0.3f, Zigzag},
        TrailCase{"OneColourNoSubdivisions", {{1, 0, 0, 1}}, {0.5f, 0.0f}, 0, 0.25f, Circle},
        TrailCase{"LongLife", kThree, {0.3f, 0.0f}, 4, 5.0f, Zigzag}),
    [](const ::testing::TestParamInfo<TrailCase>& info) { return info.param.name; });

}  // namespace
