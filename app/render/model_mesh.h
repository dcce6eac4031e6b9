#pragma once
// A model's triangles in its own space, built once per kind and drawn many times: each vertex
// carries its position, its normal, the bone that moves it and the palette slot that colours it
// (with a brightness of its own, so that one slot can show a few shades). Colours are picked at
// draw time from the object's palette, so one mesh serves every palette.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/model_look.h"

namespace app::render {

// Which palette colour a vertex takes.
enum class Slot : std::uint8_t { Primary, Secondary, Accent, Skin };

struct ModelVertex {
  engine::Vec3 position{0.0f};
  engine::Vec3 normal{0.0f, 1.0f, 0.0f};
  float bone = 0.0f;   // index into the object's bone matrices
  float slot = 0.0f;   // a Slot
  float shade = 1.0f;  // brightness of the slot's colour
};

// The colour a vertex shows with `palette`.
engine::Color VertexColor(const ModelVertex& v, const engine::Palette& palette);

class ModelMesh {
 public:
  const std::vector<ModelVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint16_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }
  // The box around every vertex at rest.
  engine::Vec3 Min() const { return min_; }
  engine::Vec3 Max() const { return max_; }

  // A box with flat faces, turned by `turn` about its centre.
  void AddBox(engine::Vec3 centre, engine::Vec3 half, Slot slot, int bone, float shade = 1.0f,
              engine::Quat turn = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // A tapered prism of `sides` flat sides from `from` (radius r0) to `to` (radius r1), with caps.
  void AddPrism(engine::Vec3 from, engine::Vec3 to, float r0, float r1, int sides, Slot slot,
                int bone, float shade = 1.0f);
  // A flat quad, both sides drawn as two faces (cloth, sails, wings).
  void AddQuad(const engine::Vec3 (&corners)[4], Slot slot, int bone, float shade = 1.0f);
  // A grid of `n` x `n` tiles over the top face of the box [min, max] (the sides as plain faces),
  // its tiles shaded a little differently from one another: ground that reads as a surface.
  void AddTiledBox(engine::Vec3 min, engine::Vec3 max, int n, Slot top, Slot sides, int bone);

 private:
  void Triangle(const ModelVertex& a, const ModelVertex& b, const ModelVertex& c);
  void Face(const engine::Vec3* p, int count, engine::Vec3 normal, Slot slot, int bone,
            float shade);

  std::vector<ModelVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  engine::Vec3 min_{0.0f}, max_{0.0f};
};

}  // namespace app::render
