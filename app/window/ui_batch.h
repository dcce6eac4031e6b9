#pragma once
// The UI of one frame as one list of vertices and indices, for the GL UI pass to upload and draw
// in a few calls. Rounded rectangles and their outlines are quads whose corners carry the shape's
// local coordinates: the fragment shader cuts the corners by a signed distance, smooth at every
// size. Glyphs read the glyph atlas, sprites their own texture (a new texture starts a new run),
// triangles are flat. Headless: no GL here. The lists are kept between frames, so a warm frame
// adds nothing to the heap.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace app::window {

// How the fragment shader colours a vertex's pixels.
enum class UiMode : std::uint8_t { Shape = 0, Glyph = 1, Sprite = 2, Flat = 3 };

struct UiColor {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static UiColor From(float r, float g, float b, float a);
};

struct UiVertex {
  float x = 0, y = 0;  // window pixels, origin top left, y down
  // Shape: the point relative to the shape's centre, in pixels, along its own axes; glyph and
  // sprite: texture coordinates.
  float u = 0, v = 0;
  float halfWidth = 0, halfHeight = 0, radius = 0;  // a shape's, in pixels
  float frame = 0;                                  // a shape's outline width; 0: filled
  UiColor color;
  float mode = 0;  // a UiMode
};

// A run of indices drawn in one call, with one texture: a sprite's, or the glyph atlas (0).
struct UiRun {
  std::uint32_t first = 0, count = 0;
  std::uint32_t sprite = 0;
  bool fixed = false;  // something in it reads its texture: it can no longer change
};

// An axis-aligned box in window pixels, origin top left.
struct UiBox {
  float x = 0, y = 0, w = 0, h = 0;
};

class UiBatch {
 public:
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
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<UiRun>& Runs() const { return runs_; }

 private:
  enum class Needs { Nothing, Atlas, Sprite };
  void Quad(const UiVertex (&corners)[4], Needs needs, std::uint32_t sprite);
  void Indices(std::uint32_t base, std::initializer_list<std::uint32_t> order, Needs needs,
               std::uint32_t sprite);
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiRun> runs_;
};

}  // namespace app::window
