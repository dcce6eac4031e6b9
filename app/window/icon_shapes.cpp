#include "app/window/icon_shapes.h"

#include <cmath>
#include <numbers>

namespace app::window {

namespace {

using engine::Vec2;
constexpr float kPi = std::numbers::pi_v<float>;

// Points of the icon in units of its size: (-0.5, -0.5) top left .. (0.5, 0.5) bottom right.
struct Frame {
  Vec2 centre;
  float size;
  Vec2 At(float x, float y) const { return centre + Vec2(x, y) * size; }
  float Of(float units) const { return units * size; }
};

void Speaker(UiBatch& b, const Frame& f, UiColor c) {
  b.RoundedRect(UiBox{f.At(-0.42f, -0.12f).x, f.At(-0.42f, -0.12f).y, f.Of(0.18f), f.Of(0.24f)},
                f.Of(0.03f), c);
  b.Triangle(f.At(-0.3f, -0.12f), f.At(0.02f, -0.36f), f.At(0.02f, 0.36f), c);
  b.Triangle(f.At(-0.3f, -0.12f), f.At(0.02f, 0.36f), f.At(-0.3f, 0.12f), c);
}

void StrikeThrough(UiBatch& b, const Frame& f, UiColor c) {
  b.Line(f.At(-0.42f, -0.42f), f.At(0.42f, 0.42f), f.Of(0.09f), c);
}

void Note(UiBatch& b, const Frame& f, UiColor c) {
  const float w = f.Of(0.08f);
  b.Circle(f.At(-0.22f, 0.28f), f.Of(0.13f), c);
  b.Circle(f.At(0.22f, 0.18f), f.Of(0.13f), c);
  b.Line(f.At(-0.12f, 0.26f), f.At(-0.12f, -0.32f), w, c);
  b.Line(f.At(0.32f, 0.16f), f.At(0.32f, -0.42f), w, c);
  b.Line(f.At(-0.12f, -0.32f), f.At(0.32f, -0.42f), f.Of(0.12f), c);
}

void Phone(UiBatch& b, const Frame& f, UiColor c) {
  const Vec2 tl = f.At(-0.18f, -0.38f);
  b.RoundedRect(UiBox{tl.x, tl.y, f.Of(0.36f), f.Of(0.76f)}, f.Of(0.07f), c, f.Of(0.07f));
  const float w = f.Of(0.06f);
  for (float side : {-1.0f, 1.0f}) {
    // Two short zigzags on each side: the buzz.
    const float x0 = side * 0.3f, x1 = side * 0.4f;
    b.Line(f.At(x0, -0.2f), f.At(x1, -0.08f), w, c);
    b.Line(f.At(x1, -0.08f), f.At(x0, 0.04f), w, c);
    b.Line(f.At(x0, 0.04f), f.At(x1, 0.16f), w, c);
  }
}

void Heart(UiBatch& b, const Frame& f, UiColor c) {
  const float r = f.Of(0.2f);
  b.Circle(f.At(-0.16f, -0.14f), r, c);
  b.Circle(f.At(0.16f, -0.14f), r, c);
  b.Triangle(f.At(-0.345f, -0.07f), f.At(0.345f, -0.07f), f.At(0.0f, 0.38f), c);
}

void Gear(UiBatch& b, const Frame& f, UiColor c) {
  b.Circle(f.centre, f.Of(0.27f), c, f.Of(0.13f));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f;
    const Vec2 at = f.centre + Vec2(std::cos(a), std::sin(a)) * f.Of(0.33f);
    b.TurnedRect(at, Vec2(f.Of(0.09f), f.Of(0.07f)), a, f.Of(0.02f), c);
  }
}

void Lock(UiBatch& b, const Frame& f, UiColor c) {
  // The shackle: a ring whose lower half the body covers.
  b.RoundedRect(UiBox{f.At(-0.22f, -0.42f).x, f.At(-0.22f, -0.42f).y, f.Of(0.44f), f.Of(0.6f)},
                f.Of(0.22f), c, f.Of(0.09f));
  const Vec2 tl = f.At(-0.33f, -0.06f);
  b.RoundedRect(UiBox{tl.x, tl.y, f.Of(0.66f), f.Of(0.5f)}, f.Of(0.07f), c);
}

// A phone on its side and an arrow turning it: the turn-your-device picture.
void Rotate(UiBatch& b, const Frame& f, UiColor c) {
  const Vec2 tl = f.At(-0.34f, -0.16f);
  b.RoundedRect(UiBox{tl.x, tl.y, f.Of(0.68f), f.Of(0.36f)}, f.Of(0.06f), c, f.Of(0.05f));
  b.Circle(f.At(0.25f, 0.02f), f.Of(0.025f), c);
  const float r = f.Of(0.44f);
  for (int i = 0; i < 5; ++i) {
    const float a0 = -2.6f + static_cast<float>(i) * 0.2f, a1 = a0 + 0.17f;
    b.Line(f.centre + Vec2(std::cos(a0), std::sin(a0)) * r,
           f.centre + Vec2(std::cos(a1), std::sin(a1)) * r, f.Of(0.05f), c);
  }
  const float tip = -2.6f + 5 * 0.2f;
  const Vec2 end = f.centre + Vec2(std::cos(tip), std::sin(tip)) * r;
  const Vec2 along(-std::sin(tip), std::cos(tip)), out(std::cos(tip), std::sin(tip));
  b.Triangle(end + along * f.Of(0.12f), end + out * f.Of(0.08f), end - out * f.Of(0.08f), c);
}

}  // namespace

void DrawIcon(UiBatch& batch, engine::Icon icon, Vec2 centre, float size, UiColor c) {
  if (!(size >= 2.0f) || c.a == 0) return;
  const Frame f{centre, size};
  const float stroke = f.Of(0.12f);
  switch (icon) {
    case engine::Icon::kNone:
      return;
    case engine::Icon::kPause:
      batch.RoundedRect(
          UiBox{f.At(-0.28f, -0.36f).x, f.At(-0.28f, -0.36f).y, f.Of(0.2f), f.Of(0.72f)},
          f.Of(0.05f), c);
      batch.RoundedRect(
          UiBox{f.At(0.08f, -0.36f).x, f.At(0.08f, -0.36f).y, f.Of(0.2f), f.Of(0.72f)}, f.Of(0.05f),
          c);
      return;
    case engine::Icon::kExtraHealth:
      Heart(batch, f, c);
      return;
    case engine::Icon::kSound:
    case engine::Icon::kSoundOff:
      Speaker(batch, f, c);
      if (icon == engine::Icon::kSoundOff) {
        StrikeThrough(batch, f, c);
      } else {
        batch.Line(f.At(0.16f, -0.12f), f.At(0.16f, 0.12f), f.Of(0.08f), c);
        batch.Line(f.At(0.32f, -0.24f), f.At(0.32f, 0.24f), f.Of(0.08f), c);
      }
      return;
    case engine::Icon::kMusic:
    case engine::Icon::kMusicOff:
      Note(batch, f, c);
      if (icon == engine::Icon::kMusicOff) StrikeThrough(batch, f, c);
      return;
    case engine::Icon::kVibration:
    case engine::Icon::kVibrationOff:
      Phone(batch, f, c);
      if (icon == engine::Icon::kVibrationOff) StrikeThrough(batch, f, c);
      return;
    case engine::Icon::kLock:
      Lock(batch, f, c);
      return;
    case engine::Icon::kBack:
      batch.Line(f.At(0.1f, -0.32f), f.At(-0.22f, 0.0f), stroke, c);
      batch.Line(f.At(-0.22f, 0.0f), f.At(0.1f, 0.32f), stroke, c);
      batch.Line(f.At(-0.2f, 0.0f), f.At(0.34f, 0.0f), stroke, c);
      return;
    case engine::Icon::kClose:
      batch.Line(f.At(-0.3f, -0.3f), f.At(0.3f, 0.3f), stroke, c);
      batch.Line(f.At(-0.3f, 0.3f), f.At(0.3f, -0.3f), stroke, c);
      return;
    case engine::Icon::kSettings:
      Gear(batch, f, c);
      return;
    case engine::Icon::kPlay:
      batch.Triangle(f.At(-0.22f, -0.34f), f.At(0.34f, 0.0f), f.At(-0.22f, 0.34f), c);
      return;
    case engine::Icon::kRotate:
      Rotate(batch, f, c);
      return;
  }
}

}  // namespace app::window
