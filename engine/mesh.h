#pragma once
// Procedural meshes (vertices, per-vertex colours and UVs, triangles as index triples) and the
// mesh holder that gives an object its mesh. A mesh keeps the capacity of its buffers across
// Clear, so a mesh rebuilt every frame allocates nothing once it has reached its largest size.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

  std::string name;

  // Empties every buffer.
  void Clear();
  // Replaces the vertices. Colours, UVs and triangles that no longer fit are dropped.
  void SetVertices(std::span<const Vec3> vertices);
  // Per-vertex data must have one entry per vertex, triangles a multiple of three indices that
  // all name a vertex. Data that does not fit is refused with a message and the mesh keeps what
  // it had; the return value tells which.
  bool SetColors(std::span<const Color> colors);
  bool SetUVs(std::span<const Vec2> uvs);
  bool SetTriangles(std::span<const std::int32_t> indices);

  // Builds the mesh in place, for meshes remade every frame: every buffer is resized (keeping its
  // capacity) to `vertexCount` vertices, colours and UVs and `indexCount` triangle indices, and
  // handed out to be filled. The caller writes every entry; indices must name vertices (checked
  // in debug builds by CheckTriangles).
  struct Buffers {
    std::span<Vec3> vertices;
    std::span<Color> colors;
    std::span<Vec2> uvs;
    std::span<std::int32_t> triangles;
  };
  Buffers Rebuild(size_t vertexCount, size_t indexCount);
  // True when the triangles are whole and every index names a vertex.
  bool CheckTriangles() const;

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<Vec2>& UVs() const { return uvs_; }
  const std::vector<std::int32_t>& Triangles() const { return triangles_; }
  size_t VertexCount() const { return vertices_.size(); }
  bool Empty() const { return vertices_.empty(); }

 private:
  void Refuse(const char* what, size_t got) const;
  std::vector<Vec3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vec2> uvs_;
  std::vector<std::int32_t> triangles_;
};

// Gives its object a mesh for a mesh renderer to draw. Copies of a template share the mesh.
class MeshHolder : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace engine
