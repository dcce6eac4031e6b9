#pragma once
// The UI of one frame as one list of vertices and indices, for the GL UI pass to upload and draw
// in a few calls. Every shape is triangles: a rounded rectangle (or its outline) is its outline
// polygon, its corners in as many steps as keep it within a fifth of a pixel of the true curve,
// with a one-pixel band around the edge that fades to nothing, so edges are smooth at every size.
// Shapes are drawn in their vertex colour alone and glyphs read their coverage from the atlas:
// on a software rasterizer a texture read on every pixel of every shape costs more than the
// shapes themselves. So that this costs few draw calls, what is added goes into a layer of two
// runs, its shapes then its glyphs; a shape may be drawn before a glyph added earlier only where
// it covers none of that glyph's pixels, and one that would starts the next layer (as a sprite,
// which reads its own texture, does). The picture is the one the order of adding gives.
// Headless: no GL here. The lists are kept between frames, so a warm frame adds nothing to the
// heap.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace app::window {

struct UiColor {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static UiColor From(float r, float g, float b, float a);
};

struct UiVertex {
  float x = 0, y = 0;  // window pixels, origin top left, y down
  float u = 0, v = 0;  // texture coordinates
  UiColor color;
};

// A run of indices drawn in one call: shapes in their colour (sprite 0, not glyphs), glyphs
// reading the atlas (sprite 0, glyphs), or one sprite's texture (its GL name).
struct UiRun {
  std::uint32_t first = 0, count = 0;
  std::uint32_t sprite = 0;
  bool glyphs = false;
};

// An axis-aligned box in window pixels, origin top left.
struct UiBox {
  float x = 0, y = 0, w = 0, h = 0;
};

class UiBatch {
 public:
  // Where shapes read the atlas: a texel that is fully covered (texture coordinates).
  void SetWhite(float u, float v) {
    whiteU_ = u;
    whiteV_ = v;
  }
  void Clear();
  // A rounded rectangle, filled, or only its frame `frame` pixels wide inside it. The radius is
  // cut to half the shorter side.
  void RoundedRect(const UiBox& box, float radius, UiColor color, float frame = 0.0f);
  // The same shape turned by `angle` radians about its centre (icons' strokes, a gear's teeth).
  void TurnedRect(engine::Vec2 centre, engine::Vec2 halfSize, float angle, float radius,
                  UiColor color, float frame = 0.0f);
  void Circle(engine::Vec2 centre, float radius, UiColor color, float frame = 0.0f);
  // A stroke from a to b, `width` thick, with round ends.
  void Line(engine::Vec2 a, engine::Vec2 b, float width, UiColor color);
  void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, UiColor color);
  // A glyph's quad: window box and atlas texture coordinates (0..1).
  void Glyph(const UiBox& box, float u0, float v0, float u1, float v1, UiColor color);
  // A sprite's quad with texture `texture` (a GL name), coordinates 0..1 in it.
  void Sprite(std::uint32_t texture, const UiBox& box, float u0, float v0, float u1, float v1,
              UiColor color);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  // The indices and runs of everything added so far (the open layer is closed first).
  const std::vector<std::uint32_t>& Indices() const {
    CloseLayer();
    return indices_;
  }
  const std::vector<UiRun>& Runs() const {
    CloseLayer();
    return runs_;
  }

 private:
  enum class Needs { Solid, Atlas, Sprite };
  // The open layer's shapes and glyphs go into the lists, each as a run.
  void CloseLayer() const;
  // A shape made of the vertices from `firstVertex` on: the layer closes first when it would
  // cover a glyph of the layer.
  void BeforeShape(std::uint32_t firstVertex);
  // The outline of a rounded rectangle `inset` pixels inside its edge, in its own axes.
  void Contour(engine::Vec2 half, float radius, float inset, int steps);
  void Emit(engine::Vec2 local, engine::Vec2 centre, float c, float s, UiColor color);
  void Quad(const UiVertex (&corners)[4], Needs needs, std::uint32_t sprite);
  void Indices(std::uint32_t base, std::initializer_list<std::uint32_t> order, Needs needs,
               std::uint32_t sprite);
  std::vector<UiVertex> vertices_;
  // Closed layers' runs; the open layer's shapes, glyphs and the glyphs' boxes (a text's glyphs
  // side by side share one). Mutable: reading the lists closes the layer.
  mutable std::vector<std::uint32_t> indices_;
  mutable std::vector<UiRun> runs_;
  mutable std::vector<std::uint32_t> solid_, glyphs_;
  mutable std::vector<UiBox> glyphBoxes_;
  std::vector<engine::Vec2> contour_;
  float whiteU_ = 0, whiteV_ = 0;
};

}  // namespace app::window
