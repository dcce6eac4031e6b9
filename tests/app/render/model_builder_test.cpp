// The procedural models: every kind builds, fits its reference size, binds each vertex to a bone
// of its own skeleton and stays within 16-bit indices, and winds every face counter-clockwise
// seen from the side its normal points to (the renderer drops the faces turned away); the
// palette colours the vertices.

#include "app/render/model_builder.h"

#include <gtest/gtest.h>

#include <set>

namespace app::render {
namespace {

using engine::ModelKind;
using engine::Vec3;

// A parameterised fixture runs the same size, bone and winding checks over a table of model kinds,
// and single tests then cover what is special to the humanoid, the horse and the palette lookup.
// The mesh tests fill a ModelKey, have BuildModel make a mesh from it and read its vertices and
// indices, so no state passes between them. The winding check is a helper shared by the
// table-driven test and the far-model test. A new kind gets the common checks only once it has a
// row in the table.
struct KindCase {
  ModelKind kind;
  size_t minTriangles;
};

class EveryKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EveryKind, BuildsWithinItsReferenceSize) {
  const KindCase c = GetParam();
  ModelKey key;
  key.kind = c.kind;
  ModelMesh mesh = BuildModel(key);
  EXPECT_GE(mesh.TriangleCount(), c.minTriangles);
  EXPECT_LT(mesh.Vertices().size(), 65536u);
  EXPECT_EQ(mesh.Indices().size() % 3, 0u);
  const Vec3 ref = ReferenceSize(c.kind);
  const Vec3 extent = mesh.Max() - mesh.Min();
  // The limit is a quarter over the reference plus 0.05: a reference of 2 allows 2.55. The added
  // 0.05 still leaves some room on an axis whose reference is close to zero.
  for (int axis = 0; axis < 3; ++axis) {
    // The model fills most of its box along its main axis and never strays far outside it.
    EXPECT_LE(extent[axis], ref[axis] * 1.25f + 0.05f) << "axis " << axis;
  }
  EXPECT_GE(extent.y, ref.y * 0.6f);
  const int bones = SkeletonOf(c.kind).count;
  for (const ModelVertex& v : mesh.Vertices()) {
    // Tested as a float before the cast below, because a cast cuts towards zero: -0.5 would become
    // bone 0 and pass.
    ASSERT_GE(v.bone, 0.0f);
    ASSERT_LT(static_cast<int>(v.bone), bones);
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  }
}

// Counter-clockwise about the normal the face is lit by: seen from outside, where the camera is.
void ExpectWoundOutward(const ModelMesh& mesh) {
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  int wrong = 0;
  // Written as t + 2 so that an empty index list ends the loop at once; the unsigned idx.size() -
  // 2 would wrap round to a huge number.
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const ModelVertex& a = v[idx[t]];
    const ModelVertex& b = v[idx[t + 1]];
    const ModelVertex& c = v[idx[t + 2]];
    // The right-hand rule gives the side from which a, b, c run counter-clockwise: (0,0,0),
    // (1,0,0), (0,1,0) give (0,0,1), towards +z. The length is twice the triangle's area.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-7f) continue;  // degenerate: nothing to see
    // Only the sign matters, so the cross product needs no normalising. A zero dot counts as wrong
    // too, which is why triangles without area must be skipped first.
    if (glm::dot(face, a.normal) <= 0.0f) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "of " << mesh.TriangleCount() << " triangles";
}

TEST_P(EveryKind, WindsEveryFaceOutward) {
  ModelKey key;
  key.kind = GetParam().kind;
  ExpectWoundOutward(BuildModel(key));
  if (key.kind == ModelKind::Humanoid) {
    // The call above covered the key's default armour and sword; these turns add armour 1 without
    // a sword and armour 2 with one.
    for (std::uint8_t armour : {1, 2}) {
      key.armour = armour;
      key.holdsSword = armour == 2;
      ExpectWoundOutward(BuildModel(key));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Models, EveryKind,
    ::testing::Values(KindCase{ModelKind::Humanoid, 150}, KindCase{ModelKind::Horse, 100},
                      KindCase{ModelKind::Sword, 20}, KindCase{ModelKind::Tree, 40},
                      KindCase{ModelKind::TrainingPost, 30}, KindCase{ModelKind::Windmill, 40},
                      KindCase{ModelKind::Sails, 40}, KindCase{ModelKind::Hawk, 10},
                      KindCase{ModelKind::Banner, 10}, KindCase{ModelKind::Key, 20},
                      KindCase{ModelKind::Gate, 60}, KindCase{ModelKind::Wall, 20},
                      KindCase{ModelKind::Ground, 100}, KindCase{ModelKind::Prop, 20},
                      KindCase{ModelKind::Glow, 4}));

TEST(Humanoid, StandsOnItsFeetAndUsesEveryBone) {
  ModelKey key;
  key.kind = ModelKind::Humanoid;
  key.holdsSword = true;
  ModelMesh mesh = BuildModel(key);
  EXPECT_NEAR(mesh.Min().y, 0.0f, 0.01f);
  EXPECT_NEAR(mesh.Max().y, human::kHeight, 0.05f);
  std::set<int> used;
  for (const ModelVertex& v : mesh.Vertices()) used.insert(static_cast<int>(v.bone));
  // The set drops repeats, so with indices inside the skeleton its size reaches kHumanBones only
  // if each bone owns at least one vertex.
  EXPECT_EQ(static_cast<int>(used.size()), kHumanBones);
}

TEST(Humanoid, ArmourAndAHeldSwordAddParts) {
  ModelKey plain;
  plain.kind = ModelKind::Humanoid;
  ModelKey heavy = plain;
  heavy.armour = 2;
  ModelKey armed = plain;
  armed.holdsSword = true;
  const size_t base = BuildModel(plain).TriangleCount();
  EXPECT_GT(BuildModel(heavy).TriangleCount(), base);
  EXPECT_GT(BuildModel(armed).TriangleCount(), base);
}

TEST(Humanoid, TheFarModelIsTheSameFigureInFewerTriangles) {
  for (std::uint8_t armour : {0, 2}) {
    ModelKey near;
    near.kind = ModelKind::Humanoid;
    near.armour = armour;
    near.holdsSword = armour == 2;
    ModelKey far = near;
    far.far = true;
    const ModelMesh a = BuildModel(near), b = BuildModel(far);
    // Under four fifths of the triangles, in whole numbers: against 1000 near ones, 799 pass (3995
    // < 4000) and 800 fail.
    EXPECT_LT(b.TriangleCount() * 5, a.TriangleCount() * 4) << "armour " << int(armour);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(b.Min()[axis], a.Min()[axis], 0.03f) << "axis " << axis;
      EXPECT_NEAR(b.Max()[axis], a.Max()[axis], 0.03f) << "axis " << axis;
    }
    ExpectWoundOutward(b);
    std::set<int> bonesA, bonesB;
    for (const ModelVertex& v : a.Vertices()) bonesA.insert(static_cast<int>(v.bone));
    for (const ModelVertex& v : b.Vertices()) bonesB.insert(static_cast<int>(v.bone));
    EXPECT_EQ(bonesA, bonesB);
  }
}

TEST(Horse, HasFourLegsReachingTheGround) {
  ModelKey key;
  key.kind = ModelKind::Horse;
  ModelMesh mesh = BuildModel(key);
  for (int leg : {kLegFL, kLegFR, kLegBL, kLegBR}) {
    // Starts well above the ground, so a leg bone that owns no vertex keeps 10 and fails the check
    // below.
    float lowest = 10.0f;
    for (const ModelVertex& v : mesh.Vertices()) {
      if (static_cast<int>(v.bone) == leg) lowest = std::min(lowest, v.position.y);
    }
    EXPECT_LT(lowest, 0.02f) << "leg " << leg;
  }
  EXPECT_GT(mesh.Max().z - mesh.Min().z, mesh.Max().x - mesh.Min().x);  // longer than wide
}

TEST(VertexColor, TakesTheSlotsColourFromThePalette) {
  engine::Palette p;
  p.primary = {0.1f, 0.2f, 0.3f, 1};
  p.skin = {0.9f, 0.8f, 0.7f, 1};
  ModelVertex v;
  v.slot = static_cast<float>(Slot::Skin);
  // Shade multiplies the slot's colour: 0.9 * 0.5 = 0.45 for red and 0.7 * 0.5 = 0.35 for blue.
  v.shade = 0.5f;
  engine::Color c = VertexColor(v, p);
  EXPECT_FLOAT_EQ(c.r, 0.45f);
  EXPECT_FLOAT_EQ(c.b, 0.35f);
  v.slot = static_cast<float>(Slot::Primary);
  v.shade = 1.0f;
  EXPECT_FLOAT_EQ(VertexColor(v, p).g, 0.2f);
}

}  // namespace
}  // namespace app::render
