// Procedural meshes: what they accept, what they refuse, and that rebuilding reuses buffers.

#include "engine/mesh.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// A unit square in the plane z = 0. Its four vertices are the count that the colours, UVs and
// indices in the tests are measured against.
const std::vector<Vec3> kQuad{Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(1, 1, 0)};
// Both triangles wind the same way and share the edge between vertices 1 and 2. The second uses
// index 3, the highest valid one, so losing a single vertex makes this list invalid.
const std::vector<std::int32_t> kTwoTriangles{0, 1, 2, 3, 2, 1};

// The vertices go in first, because the other setters check their data against the vertex count:
// one colour and one UV per vertex, and indices below the count. Clear then empties the colours
// and triangles along with the vertices.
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
  // Passes on the setter's own result, so false means that the data was refused.
  std::function<bool(Mesh&)> apply;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class MeshRefusal : public ::testing::TestWithParam<RefusalCase> {};

// A refusal must leave the mesh as it was, not half changed. The mesh starts with green colours
// and UVs of 0.25, which differ from what the cases pass in, so partly written data would show up
// in the values and not just in the sizes.
TEST_P(MeshRefusal, DataThatDoesNotFitIsRefusedAndTheMeshKeepsWhatItHad) {
  Mesh mesh("Ribbon");
  mesh.SetVertices(kQuad);
  ASSERT_TRUE(mesh.SetColors(std::vector<Color>(4, Color{0, 1, 0, 1})));
  ASSERT_TRUE(mesh.SetUVs(std::vector<Vec2>(4, Vec2(0.25f))));
  ASSERT_TRUE(mesh.SetTriangles(kTwoTriangles));
  EXPECT_FALSE(GetParam().apply(mesh));
  EXPECT_EQ(mesh.Colors().size(), 4u);
  EXPECT_FLOAT_EQ(mesh.Colors()[0].g, 1.0f);
  EXPECT_EQ(mesh.UVs(), std::vector<Vec2>(4, Vec2(0.25f)));
  EXPECT_EQ(mesh.Triangles(), kTwoTriangles);
}

// With four vertices the valid indices are 0 to 3, so 4 is just past the end. Indices are signed,
// so a negative one needs its own check. The last list has valid indices, but four of them do not
// make whole triangles.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshRefusal,
    ::testing::Values(
        RefusalCase{"TooFewColours", [](Mesh& m) { return m.SetColors(std::vector<Color>(3)); }},
        RefusalCase{"TooManyUVs", [](Mesh& m) { return m.SetUVs(std::vector<Vec2>(5)); }},
        RefusalCase{"IndexPastTheEnd",
                    [](Mesh& m) {
                      return m.SetTriangles(std::vector<std::int32_t>{0, 1, 4});
                    }},
        RefusalCase{"NegativeIndex",
                    [](Mesh& m) {
                      return m.SetTriangles(std::vector<std::int32_t>{0, -1, 2});
                    }},
        RefusalCase{"NotTriples",
                    [](Mesh& m) {
                      return m.SetTriangles(std::vector<std::int32_t>{0, 1, 2, 3});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Colours that no longer match the vertex count are dropped as a whole, not cut down to the first
// three. SetVertices accepts the new count and does not refuse it for the sake of the older data.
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
  // The address of the first element stands for the allocation: if the vector had to allocate
  // again or took over another vector's storage, it would change.
  const Vec3* storage = mesh.Vertices().data();
  for (int k = 0; k < 10; ++k) {
    mesh.Clear();
    // Sizes from 50 to 59 fit in the capacity left from 100. The data has to be copied into the
    // mesh's own buffer; moving the temporary vector in would replace the storage and change the
    // address.
    mesh.SetVertices(std::vector<Vec3>(50 + k, Vec3(2.0f)));
    EXPECT_EQ(mesh.Vertices().data(), storage);
  }
}

// Rebuild takes the vertex count and the index count, and returns views into the mesh's own
// arrays. What is written through them is in the mesh at once, with no setter call afterwards.
TEST(MeshTest, RebuildHandsOutEveryBufferAtTheNewSizesInPlace) {
  Mesh mesh;
  mesh.SetVertices(kQuad);
  ASSERT_TRUE(mesh.SetTriangles(kTwoTriangles));
  Mesh::Buffers b = mesh.Rebuild(3, 3);
  ASSERT_EQ(b.vertices.size(), 3u);
  ASSERT_EQ(b.colors.size(), 3u);
  ASSERT_EQ(b.uvs.size(), 3u);
  ASSERT_EQ(b.triangles.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    b.vertices[i] = Vec3(static_cast<float>(i));
    b.colors[i] = Color{1, 0, 0, 1};
    b.uvs[i] = Vec2(0.5f);
    // Fills in 2, 1, 0, which are valid for three vertices.
    b.triangles[i] = 2 - i;
  }
  EXPECT_EQ(mesh.Vertices(), (std::vector<Vec3>{Vec3(0.0f), Vec3(1.0f), Vec3(2.0f)}));
  EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{2, 1, 0}));
  EXPECT_EQ(mesh.UVs().size(), 3u);
  EXPECT_EQ(mesh.Colors().size(), 3u);
  // Indices written through the views do not pass through SetTriangles, so their range is checked
  // by this separate call.
  EXPECT_TRUE(mesh.CheckTriangles());
  const Vec3* storage = mesh.Vertices().data();
  // Two vertices but still three indices. The indices from the first rebuild are left in place, so
  // a caller that does not overwrite them keeps old values, here one that is now out of range.
  mesh.Rebuild(2, 3);
  EXPECT_EQ(mesh.Vertices().data(), storage);  // smaller keeps the memory
  EXPECT_FALSE(mesh.CheckTriangles());         // index 2 now names no vertex
}

}  // namespace
}  // namespace engine::testing
