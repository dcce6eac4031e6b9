#include "app/window/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::window {

namespace {

constexpr int kCornerSegments = 6;
constexpr int kMaxBands = 40;  // a band every two pixels of a corner, up to this many

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SDL_Color ToSdl(float r, float g, float b, float a) {
  return SDL_Color{Channel(r), Channel(g), Channel(b), Channel(a)};
}

void Shapes::Rect(const SDL_FRect& r, SDL_Color color) {
  if (color.a == 0 || !(r.w > 0) || !(r.h > 0)) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void Shapes::Corners(const SDL_FRect& r, float radius, std::vector<SDL_FPoint>& out) {
  out.clear();
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // Corner centres, clockwise from the top left (window y grows downwards).
  const SDL_FPoint centres[4] = {{r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius}};
  const float pi = std::numbers::pi_v<float>;
  for (int c = 0; c < 4; ++c) {
    float start = pi + c * pi * 0.5f;
    const int segments = kCornerSegments;  // the same count at any radius: outlines pair points
    for (int i = 0; i <= segments; ++i) {
      float a = start + pi * 0.5f * static_cast<float>(i) / segments;
      out.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
    }
  }
}

void Shapes::ConvexPolygon(std::span<const SDL_FPoint> points, SDL_Color color) {
  if (points.size() < 3 || color.a == 0) return;
  vertices_.clear();
  indices_.clear();
  for (const SDL_FPoint& p : points) vertices_.push_back(SDL_Vertex{p, color, {0, 0}});
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void Shapes::Batch(const UiBatch& batch) {
  const std::vector<UiVertex>& in = batch.Vertices();
  if (in.empty()) return;
  vertices_.clear();
  indices_.clear();
  for (const UiVertex& v : in) {
    vertices_.push_back(
        SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}});
  }
  const int count = static_cast<int>(vertices_.size());
  for (const UiRun& run : batch.Runs()) {
    // A sprite's texture or the glyphs' atlas: not this renderer's (a glyph's quad drawn without
    // its texture would be a solid box).
    if (run.sprite != 0 || run.glyphs) continue;
    for (std::uint32_t i = run.first; i < run.first + run.count && i < batch.Indices().size();
         ++i) {
      const std::uint32_t index = batch.Indices()[i];
      if (index >= static_cast<std::uint32_t>(count)) return;  // a broken batch draws nothing
      indices_.push_back(static_cast<int>(index));
    }
  }
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), count, indices_.data(),
                     static_cast<int>(indices_.size()));
}

void Shapes::RoundedRect(const SDL_FRect& r, float radius, SDL_Color color) {
  if (color.a == 0 || !(r.w > 0) || !(r.h > 0)) return;
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius < 1.0f) {
    Rect(r, color);
    return;
  }
  // Plain rectangles only, which every renderer fills fast (the software one above all, where
  // blended triangles are slow): the body, and a few bands across the top and the bottom whose
  // ends follow the corners' arcs. The bands do not overlap, so translucent fills stay even.
  const int bands = std::clamp(static_cast<int>(radius / 2.0f), 2, kMaxBands);
  const float band = radius / static_cast<float>(bands);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  rects_.clear();
  for (int i = 0; i < bands; ++i) {
    // The arc's inset at the middle of the band, measured from the corner square's outer edge.
    float d = radius - (static_cast<float>(i) + 0.5f) * band;
    float inset = radius - std::sqrt(std::max(0.0f, radius * radius - d * d));
    float top = r.y + static_cast<float>(i) * band;
    float bottom = r.y + r.h - static_cast<float>(i + 1) * band;
    rects_.push_back(SDL_FRect{r.x + inset, top, r.w - 2 * inset, band});
    rects_.push_back(SDL_FRect{r.x + inset, bottom, r.w - 2 * inset, band});
  }
  rects_.push_back(SDL_FRect{r.x, r.y + radius, r.w, r.h - 2 * radius});
  SDL_RenderFillRectsF(renderer_, rects_.data(), static_cast<int>(rects_.size()));
}

void Shapes::RoundedOutline(const SDL_FRect& r, float radius, float width, SDL_Color color) {
  if (color.a == 0 || !(r.w > 0) || !(r.h > 0) || !(width > 0)) return;
  width = std::min(width, std::min(r.w, r.h) * 0.5f);
  Corners(r, radius, outer_);
  SDL_FRect in{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width};
  Corners(in, std::max(0.0f, radius - width), inner_);
  if (inner_.size() != outer_.size()) return;
  vertices_.clear();
  indices_.clear();
  const int n = static_cast<int>(outer_.size());
  for (int i = 0; i < n; ++i) {
    vertices_.push_back(SDL_Vertex{outer_[i], color, {0, 0}});
    vertices_.push_back(SDL_Vertex{inner_[i], color, {0, 0}});
  }
  for (int i = 0; i < n; ++i) {
    int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
    indices_.insert(indices_.end(), {a, b, c, b, d, c});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), n * 2, indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace app::window
