/*
 * Turns UI drawing calls into vertices, indices and runs. A shape stores its vertices first, has
 * their bounds tested against the open layer's glyph boxes, and only then adds its indices to
 * solid_; glyph indices collect in glyphs_, while a sprite closes the layer and writes straight to
 * indices_. CloseLayer moves the open parts over, so the order of indices_, not of vertices_,
 * decides what is painted over what. Rounded rectangles, circles and lines all come down to
 * TurnedRect.
 */
#include "app/window/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace app::window {

namespace {

// Shapes reach this far past their edge so that the edge's smoothing has pixels to fall on.
constexpr float kSmoothing = 1.0f;

std::uint8_t Byte(float v) {
  // Written as a negated test so that NaN gives 0 too, and never reaches lround.
  if (!(v > 0.0f)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

// Steps a corner of `radius` pixels: enough that the polygon stays within a fifth of a pixel of
// the arc (the edge's one-pixel fade hides that), at most 16.
int CornerSteps(float radius) {
  constexpr float kTolerance = 0.2f;
  // Also keeps a zero radius out of the division below.
  if (radius <= kTolerance * 2.0f) return 1;
  // A chord spanning angle t strays radius * (1 - cos(t / 2)) from its arc; this solves for t at
  // the tolerance. Radius 10 gives acos(0.98) = 0.2, so t = 0.4, and a quarter turn of 1.57 needs
  // 4 steps.
  const float step = 2.0f * std::acos(1.0f - kTolerance / radius);  // the angle a chord may span
  return std::clamp(static_cast<int>(std::ceil(1.57079633f / step)), 1, 16);
}

}  // namespace

UiColor UiColor::From(float r, float g, float b, float a) {
  return UiColor{Byte(r), Byte(g), Byte(b), Byte(a)};
}

// The white texel's coordinates survive, so SetWhite need not be called again for each frame.
void UiBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  solid_.clear();
  glyphs_.clear();
  glyphBoxes_.clear();
}

// Shapes are appended before glyphs, which puts the layer's text on top. Parts are emptied as they
// move, so a second call with nothing added in between changes nothing.
void UiBatch::CloseLayer() const {
  const auto append = [this](std::vector<std::uint32_t>& part, bool glyphs) {
    if (part.empty()) return;
    // The last run ends where indices_ ends, so a part of the same kind can simply lengthen it and
    // save a draw call.
    if (runs_.empty() || runs_.back().sprite != 0 || runs_.back().glyphs != glyphs) {
      runs_.push_back(UiRun{static_cast<std::uint32_t>(indices_.size()), 0, 0, glyphs});
    }
    indices_.insert(indices_.end(), part.begin(), part.end());
    runs_.back().count += static_cast<std::uint32_t>(part.size());
    part.clear();
  };
  append(solid_, false);
  append(glyphs_, true);
  glyphBoxes_.clear();
}

// Call this after the shape's vertices are stored but before its indices are: indices already in
// solid_ would go out with the old layer, underneath the glyph they should cover.
void UiBatch::BeforeShape(std::uint32_t firstVertex) {
  if (glyphBoxes_.empty() || firstVertex >= vertices_.size()) return;
  float x0 = vertices_[firstVertex].x, x1 = x0, y0 = vertices_[firstVertex].y, y1 = y0;
  for (size_t i = firstVertex + 1; i < vertices_.size(); ++i) {
    x0 = std::min(x0, vertices_[i].x);
    x1 = std::max(x1, vertices_[i].x);
    y0 = std::min(y0, vertices_[i].y);
    y1 = std::max(y1, vertices_[i].y);
  }
  for (const UiBox& g : glyphBoxes_) {
    // Strict comparisons: a shape that only touches a glyph box, say one starting at x = 20 where
    // the box ends at 20, stays in the layer.
    if (x0 < g.x + g.w && g.x < x1 && y0 < g.y + g.h && g.y < y1) {
      CloseLayer();
      return;
    }
  }
}

void UiBatch::Indices(std::uint32_t base, std::initializer_list<std::uint32_t> order, Needs needs,
                      std::uint32_t sprite) {
  if (needs == Needs::Solid) {
    for (std::uint32_t i : order) solid_.push_back(base + i);
    return;
  }
  if (needs == Needs::Atlas) {
    for (std::uint32_t i : order) glyphs_.push_back(base + i);
    return;
  }
  // A sprite is drawn over everything added before it, in a run of its texture.
  CloseLayer();
  // Sprites of one texture added in a row share a run, as long as no shape or glyph came between
  // them.
  if (runs_.empty() || runs_.back().sprite != sprite) {
    runs_.push_back(UiRun{static_cast<std::uint32_t>(indices_.size()), 0, sprite, false});
  }
  for (std::uint32_t i : order) indices_.push_back(base + i);
  runs_.back().count += static_cast<std::uint32_t>(order.size());
}

void UiBatch::Quad(const UiVertex (&corners)[4], Needs needs, std::uint32_t sprite) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const UiVertex& v : corners) vertices_.push_back(v);
  Indices(base, {0, 1, 2, 0, 2, 3}, needs, sprite);
}

// Gives 4 * (steps + 1) points whatever the radius and inset, even where a square corner makes
// them coincide, so TurnedRect can join point i of one contour to point i of the next. A negative
// inset lies outside the edge.
void UiBatch::Contour(engine::Vec2 half, float radius, float inset, int steps) {
  contour_.clear();
  // Corners clockwise from the top left (y down), each from its first edge to its next.
  const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  const float start[4] = {3.14159265f, 4.71238898f, 0.0f, 1.57079633f};
  float r = radius - inset;
  // With half size 20, radius 4 and inset 6, r would be -2; keeping 6 puts the corner at 14,
  // exactly the inset, where keeping 4 would leave it at 16.
  const float keep = r < 0.0f ? inset : radius;  // a corner sharper than the inset stays square
  r = std::max(r, 0.0f);
  for (int k = 0; k < 4; ++k) {
    const engine::Vec2 corner(sx[k] * (half.x - keep), sy[k] * (half.y - keep));
    for (int i = 0; i <= steps; ++i) {
      const float a = start[k] + 1.57079633f * static_cast<float>(i) / static_cast<float>(steps);
      contour_.push_back(corner + engine::Vec2(std::cos(a), std::sin(a)) * r);
    }
  }
}

void UiBatch::Emit(engine::Vec2 local, engine::Vec2 centre, float c, float s, UiColor color) {
  UiVertex v;
  // Rotation by the angle whose cosine and sine are c and s, then a move to the centre. As y grows
  // downwards, a positive angle turns clockwise on screen.
  v.x = centre.x + local.x * c - local.y * s;
  v.y = centre.y + local.x * s + local.y * c;
  v.u = whiteU_;
  v.v = whiteV_;
  v.color = color;
  vertices_.push_back(v);
}

void UiBatch::TurnedRect(engine::Vec2 centre, engine::Vec2 halfSize, float angle, float radius,
                         UiColor color, float frame) {
  if (!(halfSize.x > 0.0f) || !(halfSize.y > 0.0f) || color.a == 0) return;
  radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
  const float c = std::cos(angle), s = std::sin(angle);
  const int steps = CornerSteps(radius);
  // Same colour with no alpha, so the fade across a band changes only the opacity and not the hue.
  UiColor clear = color;
  clear.a = 0;
  // Contours from the outside in, with their colours: the fading band, the solid part, and for an
  // outline the fading band inside it too.
  const bool outline = frame > 0.0f && frame * 2.0f < std::min(halfSize.x, halfSize.y) * 2.0f;
  float insets[4] = {-kSmoothing * 0.5f, kSmoothing * 0.5f, 0, 0};
  UiColor colours[4] = {clear, color, color, clear};
  int rings = 2;
  // A frame as thick as the shorter half size or more leaves no hole, so that shape is drawn
  // filled, with two rings. A frame of 3 gives insets -0.5, 0.5, 2.5 and 3.5.
  if (outline) {
    // At least one fade wide, so the third inset never falls below the second and the rings do not
    // cross.
    const float f = std::max(frame, kSmoothing);
    insets[2] = f - kSmoothing * 0.5f;
    insets[3] = f + kSmoothing * 0.5f;
    rings = 4;
  }
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  std::uint32_t count = 0;
  for (int ring = 0; ring < rings; ++ring) {
    Contour(halfSize, radius, insets[ring], steps);
    count = static_cast<std::uint32_t>(contour_.size());
    for (const engine::Vec2& p : contour_) Emit(p, centre, c, s, colours[ring]);
  }
  // All rings are stored by now, fading band included; the filled shape's middle vertex, added
  // later, lies within their bounds.
  BeforeShape(first);
  // Bands between consecutive contours.
  for (int ring = 0; ring + 1 < rings; ++ring) {
    if (outline || ring == 0) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(ring) * count, b = a + count;
      for (std::uint32_t i = 0; i < count; ++i) {
        // Wraps round so that the last point joins the first and the ring closes.
        const std::uint32_t j = (i + 1) % count;
        Indices(0, {a + i, a + j, b + j, a + i, b + j, b + i}, Needs::Solid, 0);
      }
    }
  }
  if (!outline) {
    // The solid inside: a fan from the centre over the solid contour (it is convex).
    const auto middle = static_cast<std::uint32_t>(vertices_.size());
    Emit({0.0f, 0.0f}, centre, c, s, color);
    // The second ring, the innermost one of a filled shape; the fan must not start from the
    // transparent outer one.
    const std::uint32_t a = first + count;
    for (std::uint32_t i = 0; i < count; ++i) {
      Indices(0, {middle, a + i, a + (i + 1) % count}, Needs::Solid, 0);
    }
  }
}

void UiBatch::RoundedRect(const UiBox& box, float radius, UiColor color, float frame) {
  TurnedRect({box.x + box.w * 0.5f, box.y + box.h * 0.5f}, {box.w * 0.5f, box.h * 0.5f}, 0.0f,
             radius, color, frame);
}

void UiBatch::Circle(engine::Vec2 centre, float radius, UiColor color, float frame) {
  TurnedRect(centre, {radius, radius}, 0.0f, radius, color, frame);
}

void UiBatch::Line(engine::Vec2 a, engine::Vec2 b, float width, UiColor color) {
  const engine::Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const float half = width * 0.5f;
  // Half the width is added at both ends so that the round caps are centred on a and b: from (0,0)
  // to (10,0) at width 4 the stroke covers x from -2 to 12. When a equals b the result is a dot.
  TurnedRect((a + b) * 0.5f, {length * 0.5f + half, half}, std::atan2(d.y, d.x), half, color);
}

// No fading band is made here, so the edges are as hard as the rasterizer draws them.
void UiBatch::Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, UiColor color) {
  if (color.a == 0) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (engine::Vec2 p : {a, b, c}) {
    UiVertex v;
    v.x = p.x;
    v.y = p.y;
    v.u = whiteU_;
    v.v = whiteV_;
    v.color = color;
    vertices_.push_back(v);
  }
  BeforeShape(base);
  Indices(base, {0, 1, 2}, Needs::Solid, 0);
}

void UiBatch::Glyph(const UiBox& box, float u0, float v0, float u1, float v1, UiColor color) {
  UiVertex corners[4];
  const float xs[4] = {box.x, box.x + box.w, box.x + box.w, box.x};
  const float ys[4] = {box.y, box.y, box.y + box.h, box.y + box.h};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    corners[i].x = xs[i];
    corners[i].y = ys[i];
    corners[i].u = us[i];
    corners[i].v = vs[i];
    corners[i].color = color;
  }
  // A text's glyphs side by side share one box.
  UiBox& last = glyphBoxes_.empty() ? glyphBoxes_.emplace_back(box) : glyphBoxes_.back();
  // Only the latest box is tried, and a gap of up to one glyph height, such as a space, still
  // counts. If it ends at x = 110 and the new glyph is 12 high, one starting at 120 joins and one
  // at 130 does not. The joined box may cover empty space, which can only close a layer early,
  // never paint in the wrong order.
  const bool nextTo = box.x <= last.x + last.w + box.h && box.x + box.w >= last.x &&
                      box.y < last.y + last.h && last.y < box.y + box.h;
  if (nextTo) {
    const float x0 = std::min(last.x, box.x), y0 = std::min(last.y, box.y);
    last = UiBox{x0, y0, std::max(last.x + last.w, box.x + box.w) - x0,
                 std::max(last.y + last.h, box.y + box.h) - y0};
  } else {
    // This may move the vector's storage, so `last` must not be used after it.
    glyphBoxes_.push_back(box);
  }
  Quad(corners, Needs::Atlas, 0);
}

// Zero marks runs of shapes and glyphs, so `texture` has to be nonzero for the sprite to get a run
// of its own.
void UiBatch::Sprite(std::uint32_t texture, const UiBox& box, float u0, float v0, float u1,
                     float v1, UiColor color) {
  UiVertex corners[4];
  const float xs[4] = {box.x, box.x + box.w, box.x + box.w, box.x};
  const float ys[4] = {box.y, box.y, box.y + box.h, box.y + box.h};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    corners[i].x = xs[i];
    corners[i].y = ys[i];
    corners[i].u = us[i];
    corners[i].v = vs[i];
    corners[i].color = color;
  }
  Quad(corners, Needs::Sprite, texture);
}

}  // namespace app::window
