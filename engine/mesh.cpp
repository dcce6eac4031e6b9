/*
 * Keeps a mesh's buffers consistent with its vertex count. SetColors, SetUVs and SetTriangles
 * check against the current vertices before they write, so SetVertices comes first. Rebuild sizes
 * everything at once and leaves index validity to whoever fills the spans.
 */
#include "engine/mesh.h"

#include <cstdio>

namespace engine {

void Mesh::Clear() {
  vertices_.clear();
  colors_.clear();
  uvs_.clear();
  triangles_.clear();
}

void Mesh::SetVertices(std::span<const Vec3> vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  // Compares with the new count, so it must follow the assignment; an equal count keeps the old
  // colours.
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  for (std::int32_t i : triangles_) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) {
      // One bad index drops the whole list: going from 4 vertices to 3 while index 3 is used
      // leaves no triangles. The break is needed because clear invalidates the loop's iterators.
      triangles_.clear();
      break;
    }
  }
}

void Mesh::Refuse(const char* what, size_t got) const {
  std::fprintf(stderr, "engine: mesh \"%s\" refuses %zu %s for %zu vertices\n", name.c_str(), got,
               what, vertices_.size());
}

bool Mesh::SetColors(std::span<const Color> colors) {
  if (colors.size() != vertices_.size()) {
    Refuse("colours", colors.size());
    return false;
  }
  colors_.assign(colors.begin(), colors.end());
  return true;
}

bool Mesh::SetUVs(std::span<const Vec2> uvs) {
  if (uvs.size() != vertices_.size()) {
    Refuse("UVs", uvs.size());
    return false;
  }
  uvs_.assign(uvs.begin(), uvs.end());
  return true;
}

Mesh::Buffers Mesh::Rebuild(size_t vertexCount, size_t indexCount) {
  vertices_.resize(vertexCount);
  colors_.resize(vertexCount);
  uvs_.resize(vertexCount);
  triangles_.resize(indexCount);
  // The spans point into the vectors, so a later call that reallocates them leaves the spans
  // dangling.
  return {vertices_, colors_, uvs_, triangles_};
}

bool Mesh::CheckTriangles() const {
  if (triangles_.size() % 3 != 0) return false;
  for (std::int32_t i : triangles_) {
    if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) return false;
  }
  return true;
}

bool Mesh::SetTriangles(std::span<const std::int32_t> indices) {
  bool fits = indices.size() % 3 == 0;
  for (size_t k = 0; fits && k < indices.size(); ++k) {
    fits = indices[k] >= 0 && static_cast<size_t>(indices[k]) < vertices_.size();
  }
  if (!fits) {
    Refuse("triangle indices", indices.size());
    return false;
  }
  triangles_.assign(indices.begin(), indices.end());
  return true;
}

}  // namespace engine
