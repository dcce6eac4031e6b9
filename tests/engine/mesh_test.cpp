// Procedural meshes: what they accept, what they refuse, and that rebuilding reuses buffers.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/mesh.h"

namespace engine::testing {
namespace {

const std::vector<Vec3> kQuad{Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)};
const std::vector<std::int32_t> kTwoTriangles{0, 1, 2, 3, 2, 1};

TEST(MeshTest, HoldsVerticesColoursUVsAndTriangles) {
  Mesh mesh("Ribbon");
  mesh.SetVertices(kQuad);
  EXPECT_TRUE(mesh.SetColors(std::vector<Color>(4, Color{1, 0, 0, 1})));
  EXPECT_TRUE(mesh.SetUVs(std::vector<Vec2>(4, Vec2(0.5f, 1.0f))));
  EXPECT_TRUE(mesh.SetTriangles(kTwoTriangles));
  EXPECT_EQ(mesh.VertexCount(), 4u);
  EXPECT_EQ(mesh.Triangles(), kTwoTriangles);
  EXPECT_FLOAT_EQ(mesh.Colors()[3].r, 1.0f);
  mesh.Clear();
  EXPECT_TRUE(mesh.Empty());
  EXPECT_TRUE(mesh.Colors().empty());
  EXPECT_TRUE(mesh.Triangles().empty());
}

struct RefusalCase {
  const char* name;
  size_t colours, uvs;
  std::vector<std::int32_t> triangles;
};

class MeshRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MeshRefusal, DataThatDoesNotFitIsRefusedAndTheMeshKeepsWhatItHad) {
  Mesh mesh("Ribbon");
  mesh.SetVertices(kQuad);
  ASSERT_TRUE(mesh.SetTriangles(kTwoTriangles));
  const RefusalCase& c = GetParam();
  EXPECT_EQ(mesh.SetColors(std::vector<Color>(c.colours)), c.colours == 4);
  EXPECT_EQ(mesh.SetUVs(std::vector<Vec2>(c.uvs)), c.uvs == 4);
  bool fits = mesh.SetTriangles(c.triangles);
  EXPECT_FALSE(fits && (c.colours != 4 || c.uvs != 4)) << "one of the three is wrong";
  if (!fits) {
    EXPECT_EQ(mesh.Triangles(), kTwoTriangles);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshRefusal,
                         ::testing::Values(RefusalCase{"TooFewColours", 3, 4, {0, 1, 2}},
                                           RefusalCase{"TooManyUVs", 4, 5, {0, 1, 2}},
                                           RefusalCase{"IndexPastTheEnd", 4, 4, {0, 1, 4}},
                                           RefusalCase{"NegativeIndex", 4, 4, {0, -1, 2}},
                                           RefusalCase{"NotTriples", 4, 4, {0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, FewerVerticesDropDataThatNoLongerFits) {
  Mesh mesh;
  mesh.SetVertices(kQuad);
  ASSERT_TRUE(mesh.SetColors(std::vector<Color>(4)));
  ASSERT_TRUE(mesh.SetTriangles(kTwoTriangles));
  mesh.SetVertices(std::vector<Vec3>(3));
  EXPECT_TRUE(mesh.Colors().empty());
  EXPECT_TRUE(mesh.Triangles().empty());  // index 3 names no vertex any more
}

TEST(MeshTest, RebuildingAfterClearReusesTheBuffers) {
  Mesh mesh;
  std::vector<Vec3> big(100, Vec3(1.0f));
  mesh.SetVertices(big);
  const Vec3* storage = mesh.Vertices().data();
  for (int k = 0; k < 10; ++k) {
    mesh.Clear();
    mesh.SetVertices(std::vector<Vec3>(50 + k, Vec3(2.0f)));
    EXPECT_EQ(mesh.Vertices().data(), storage);
  }
}

}  // namespace
}  // namespace engine::testing
