#include "app/window/ui_batch.h"

#include <algorithm>
#include <cmath>

namespace app::window {

namespace {

// Shapes reach this far past their edge so that the edge's smoothing has pixels to fall on.
constexpr float kSmoothing = 1.0f;

std::uint8_t Byte(float v) {
  if (!(v > 0.0f)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

}  // namespace

UiColor UiColor::From(float r, float g, float b, float a) {
  return UiColor{Byte(r), Byte(g), Byte(b), Byte(a)};
}

void UiBatch::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void UiBatch::Indices(std::uint32_t base, std::initializer_list<std::uint32_t> order, Needs needs,
                      std::uint32_t sprite) {
  // One texture a run: the glyph atlas (sprite 0) or one sprite's. Shapes and flat triangles read
  // none: they join any run.
  const auto fits = [&](const UiRun& run) {
    if (needs == Needs::Nothing || !run.fixed) return true;
    return run.sprite == (needs == Needs::Sprite ? sprite : 0u);
  };
  if (runs_.empty() || !fits(runs_.back()))
    runs_.push_back(UiRun{static_cast<std::uint32_t>(indices_.size()), 0, 0});
  UiRun& run = runs_.back();
  if (needs != Needs::Nothing && !run.fixed) {
    run.sprite = needs == Needs::Sprite ? sprite : 0;
    run.fixed = true;
  }
  for (std::uint32_t i : order) indices_.push_back(base + i);
  run.count += static_cast<std::uint32_t>(order.size());
}

void UiBatch::Quad(const UiVertex (&corners)[4], Needs needs, std::uint32_t sprite) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (const UiVertex& v : corners) vertices_.push_back(v);
  Indices(base, {0, 1, 2, 0, 2, 3}, needs, sprite);
}

void UiBatch::TurnedRect(engine::Vec2 centre, engine::Vec2 halfSize, float angle, float radius,
                         UiColor color, float frame) {
  if (!(halfSize.x > 0.0f) || !(halfSize.y > 0.0f) || color.a == 0) return;
  radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
  const float c = std::cos(angle), s = std::sin(angle);
  const float ex = halfSize.x + kSmoothing, ey = halfSize.y + kSmoothing;
  UiVertex corners[4];
  const float local[4][2] = {{-ex, -ey}, {ex, -ey}, {ex, ey}, {-ex, ey}};
  for (int i = 0; i < 4; ++i) {
    UiVertex& v = corners[i];
    v.u = local[i][0];
    v.v = local[i][1];
    v.x = centre.x + v.u * c - v.v * s;
    v.y = centre.y + v.u * s + v.v * c;
    v.halfWidth = halfSize.x;
    v.halfHeight = halfSize.y;
    v.radius = radius;
    v.frame = frame;
    v.color = color;
    v.mode = static_cast<float>(UiMode::Shape);
  }
  Quad(corners, Needs::Nothing, 0);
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
  TurnedRect((a + b) * 0.5f, {length * 0.5f + half, half}, std::atan2(d.y, d.x), half, color);
}

void UiBatch::Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, UiColor color) {
  if (color.a == 0) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (engine::Vec2 p : {a, b, c}) {
    UiVertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = color;
    v.mode = static_cast<float>(UiMode::Flat);
    vertices_.push_back(v);
  }
  Indices(base, {0, 1, 2}, Needs::Nothing, 0);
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
    corners[i].mode = static_cast<float>(UiMode::Glyph);
  }
  Quad(corners, Needs::Atlas, 0);
}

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
    corners[i].mode = static_cast<float>(UiMode::Sprite);
  }
  Quad(corners, Needs::Sprite, texture);
}

}  // namespace app::window
