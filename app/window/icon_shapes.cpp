/*
 * Builds each icon out of a few rounded rectangles, strokes, circles and triangles added to a
 * UiBatch. DrawIcon turns the centre and size into a Frame, and the helpers place their points and
 * lengths through it, so an icon scales as a whole and its proportions stay fixed. Shapes go in
 * back to front and share one colour, so parts join by overlapping slightly. An "off" icon is its
 * plain picture with StrikeThrough added last.
 */
#include "app/window/icon_shapes.h"

#include <algorithm>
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
  // Maps a point in icon units to window pixels, y down: with the centre at (100, 100) and size
  // 40, At(0.5, -0.5) is (120, 80).
  Vec2 At(float x, float y) const { return centre + Vec2(x, y) * size; }
  // Scales a length only, with no centre added; widths and radii need this, positions need At.
  float Of(float units) const { return units * size; }
};

// The box spans x -0.42 to -0.24 and the cone starts at -0.3, so they overlap by 0.06 and show no
// gap. The cone is a four-sided shape cut along one diagonal into two triangles.
void Speaker(UiBatch& b, const Frame& f, UiColor c) {
  b.RoundedRect(UiBox{f.At(-0.42f, -0.12f).x, f.At(-0.42f, -0.12f).y, f.Of(0.18f), f.Of(0.24f)},
                f.Of(0.03f), c);
  b.Triangle(f.At(-0.3f, -0.12f), f.At(0.02f, -0.36f), f.At(0.02f, 0.36f), c);
  b.Triangle(f.At(-0.3f, -0.12f), f.At(0.02f, 0.36f), f.At(-0.3f, 0.12f), c);
}

void StrikeThrough(UiBatch& b, const Frame& f, UiColor c) {
  b.Line(f.At(-0.42f, -0.42f), f.At(0.42f, 0.42f), f.Of(0.09f), c);
}

// The right-hand note is the left one moved by 0.44 across and 0.1 up, so both stems are 0.58 long
// and the beam slopes by the same 0.1. Move a head, its stem and its beam end together.
void Note(UiBatch& b, const Frame& f, UiColor c) {
  const float w = f.Of(0.08f);
  b.Circle(f.At(-0.22f, 0.28f), f.Of(0.13f), c);
  b.Circle(f.At(0.22f, 0.18f), f.Of(0.13f), c);
  b.Line(f.At(-0.12f, 0.26f), f.At(-0.12f, -0.32f), w, c);
  b.Line(f.At(0.32f, 0.16f), f.At(0.32f, -0.42f), w, c);
  b.Line(f.At(-0.12f, -0.32f), f.At(0.32f, -0.42f), f.Of(0.12f), c);
}

// The last argument of RoundedRect is an outline width, which leaves the screen hollow. `side`
// mirrors the zigzags: x runs between -0.3 and -0.4 on the left, 0.3 and 0.4 on the right, clear
// of the body's edges at 0.18.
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
  // The top corners lie on the outer edges of the circles: 0.07 below their centres a radius of
  // 0.2 reaches about 0.187 sideways, and 0.16 + 0.187 is about 0.347. Changing the radius or the
  // centres means working these out again, or a notch shows.
  b.Triangle(f.At(-0.345f, -0.07f), f.At(0.345f, -0.07f), f.At(0.0f, 0.38f), c);
}

void Gear(UiBatch& b, const Frame& f, UiColor c) {
  b.Circle(f.centre, f.Of(0.27f), c, f.Of(0.13f));
  for (int i = 0; i < 8; ++i) {
    // Eight teeth, 45 degrees apart. The angle both places a tooth and turns it, so it points away
    // from the centre; for i = 1 it sits at about (0.23, 0.23).
    const float a = static_cast<float>(i) * kPi / 4.0f;
    const Vec2 at = f.centre + Vec2(std::cos(a), std::sin(a)) * f.Of(0.33f);
    b.TurnedRect(at, Vec2(f.Of(0.09f), f.Of(0.07f)), a, f.Of(0.02f), c);
  }
}

void Lock(UiBatch& b, const Frame& f, UiColor c) {
  // The shackle: a ring whose lower half the body covers.
  b.RoundedRect(UiBox{f.At(-0.22f, -0.42f).x, f.At(-0.22f, -0.42f).y, f.Of(0.44f), f.Of(0.6f)},
                f.Of(0.22f), c, f.Of(0.09f));
  // The body starts at y -0.06 and the shackle's ring ends at 0.18, so the body has to reach below
  // that to hide the ring's lower part.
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
    // Five dashes of 0.17 radians start 0.2 apart, leaving gaps of 0.03. With y down a growing
    // angle runs clockwise, here from the upper left towards the top.
    const float a0 = -2.6f + static_cast<float>(i) * 0.2f, a1 = a0 + 0.17f;
    b.Line(f.centre + Vec2(std::cos(a0), std::sin(a0)) * r,
           f.centre + Vec2(std::cos(a1), std::sin(a1)) * r, f.Of(0.05f), c);
  }
  // The angle where a sixth dash would start, -1.6, just short of straight up (about -1.57). It
  // must follow the loop's start, count and step, or the arrowhead leaves the arc.
  const float tip = -2.6f + 5 * 0.2f;
  const Vec2 end = f.centre + Vec2(std::cos(tip), std::sin(tip)) * r;
  // `along` is the clockwise tangent at the arc's end and `out` points away from the centre: the
  // head's point lies along the first, its base across the second.
  const Vec2 along(-std::sin(tip), std::cos(tip)), out(std::cos(tip), std::sin(tip));
  b.Triangle(end + along * f.Of(0.12f), end + out * f.Of(0.08f), end - out * f.Of(0.08f), c);
}

// A ring with four ticks through it and a dot in the middle.
void Target(UiBatch& b, const Frame& f, UiColor c) {
  b.Circle(f.centre, f.Of(0.3f), c, f.Of(0.08f));
  b.Circle(f.centre, f.Of(0.08f), c);
  const float w = f.Of(0.08f);
  // Each tick runs from 0.18 to 0.44, crossing the ring at 0.3 and stopping short of the dot,
  // whose radius is 0.08.
  b.Line(f.At(0.0f, -0.44f), f.At(0.0f, -0.18f), w, c);
  b.Line(f.At(0.0f, 0.18f), f.At(0.0f, 0.44f), w, c);
  b.Line(f.At(-0.44f, 0.0f), f.At(-0.18f, 0.0f), w, c);
  b.Line(f.At(0.18f, 0.0f), f.At(0.44f, 0.0f), w, c);
}

// The ridges of two hills and the sun over them, the river winding along the valley's floor.
void Valley(UiBatch& b, const Frame& f, UiColor c) {
  const float w = f.Of(0.07f);
  b.Line(f.At(-0.48f, 0.16f), f.At(-0.18f, -0.2f), w, c);
  b.Line(f.At(-0.18f, -0.2f), f.At(0.12f, 0.16f), w, c);
  // The second ridge starts partway down the first one's right slope, which is at y -0.032 when x
  // is -0.04, so the nearer hill seems to cover the rest.
  b.Line(f.At(-0.04f, -0.03f), f.At(0.2f, -0.14f), w, c);
  b.Line(f.At(0.2f, -0.14f), f.At(0.48f, 0.16f), w, c);
  b.Line(f.At(-0.48f, 0.16f), f.At(0.48f, 0.16f), w, c);
  b.Circle(f.At(0.26f, -0.36f), f.Of(0.09f), c);
  // Two waves of water, each a few strokes along a sine.
  for (float y : {0.3f, 0.43f}) {
    constexpr int kSteps = 8;
    for (int i = 0; i < kSteps; ++i) {
      // Steps of 0.1 from -0.4 to 0.4. The end of one stroke is the start of the next, so the wave
      // has no breaks; the sine repeats every 0.5, about five strokes to a wave.
      const float x0 = -0.4f + 0.8f * static_cast<float>(i) / kSteps;
      const float x1 = -0.4f + 0.8f * static_cast<float>(i + 1) / kSteps;
      b.Line(f.At(x0, y + 0.035f * std::sin(x0 * 4.0f * kPi)),
             f.At(x1, y + 0.035f * std::sin(x1 * 4.0f * kPi)), f.Of(0.05f), c);
    }
  }
}

// A tall peak drawn as its outline with a filled cap of snow, a lower one behind it.
void Mountain(UiBatch& b, const Frame& f, UiColor c) {
  const float w = f.Of(0.07f);
  b.Line(f.At(0.1f, -0.06f), f.At(0.26f, -0.2f), w, c);
  b.Line(f.At(0.26f, -0.2f), f.At(0.44f, 0.34f), w, c);
  b.Line(f.At(-0.44f, 0.34f), f.At(-0.08f, -0.4f), w, c);
  b.Line(f.At(-0.08f, -0.4f), f.At(0.3f, 0.34f), w, c);
  b.Line(f.At(-0.44f, 0.34f), f.At(0.44f, 0.34f), w, c);
  // The cap's lower corners follow the outline: at y -0.13 the slopes are at about x -0.21 and
  // 0.06. Moving the peak or its feet means moving these too.
  b.Triangle(f.At(-0.08f, -0.4f), f.At(0.06f, -0.13f), f.At(-0.22f, -0.13f), c);
}

// Two towers with battlements and the wall between them, its gate open.
void Fort(UiBatch& b, const Frame& f, UiColor c) {
  auto box = [&](float x, float y, float w, float h) {
    const Vec2 tl = f.At(x, y);
    b.RoundedRect(UiBox{tl.x, tl.y, f.Of(w), f.Of(h)}, 0.0f, c);
  };
  // Each tower is 0.24 wide, with a 0.07 merlon flush with either side (0.17 + 0.07 = 0.24). The
  // merlons reach 0.01 into the tower, so no seam shows.
  for (float x : {-0.44f, 0.2f}) {
    box(x, -0.26f, 0.24f, 0.64f);
    box(x, -0.38f, 0.07f, 0.13f);
    box(x + 0.17f, -0.38f, 0.07f, 0.13f);
  }
  box(-0.21f, -0.1f, 0.42f, 0.18f);
  // The two wall pieces beside the gate leave x -0.1 to 0.1 undrawn: the opening is a gap, not a
  // shape.
  box(-0.21f, 0.07f, 0.11f, 0.31f);
  box(0.1f, 0.07f, 0.11f, 0.31f);
  box(-0.17f, -0.18f, 0.08f, 0.09f);
  box(0.09f, -0.18f, 0.08f, 0.09f);
}

// An open book: two pages meeting at the spine, a few lines of writing on each.
void Book(UiBatch& b, const Frame& f, UiColor c) {
  const float w = f.Of(0.06f);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 spineTop = f.At(0.0f, -0.22f), spineFoot = f.At(0.0f, 0.3f);
    const Vec2 outerTop = f.At(side * 0.46f, -0.3f), outerFoot = f.At(side * 0.46f, 0.22f);
    b.Line(spineTop, outerTop, w, c);
    b.Line(outerTop, outerFoot, w, c);
    b.Line(outerFoot, spineFoot, w, c);
    // Three lines at y -0.12, 0 and 0.12, each rising 0.03 towards the outer edge because the
    // page's top edge rises that way too.
    for (int i = 0; i < 3; ++i) {
      const float y = -0.12f + static_cast<float>(i) * 0.12f;
      b.Line(f.At(side * 0.1f, y), f.At(side * 0.36f, y - 0.03f), f.Of(0.04f), c);
    }
  }
  b.Line(f.At(0.0f, -0.22f), f.At(0.0f, 0.3f), w, c);
}

// One sword from its pommel at `hilt` to its point at `tip`, the guard across it.
void Sword(UiBatch& b, const Frame& f, Vec2 hilt, Vec2 tip, UiColor c) {
  const Vec2 a = f.At(hilt.x, hilt.y), z = f.At(tip.x, tip.y);
  // Unit direction from pommel to point, in pixels. The lower bound on the length avoids dividing
  // by zero when both ends coincide.
  const Vec2 along = (z - a) * (1.0f / std::max(1e-3f, glm::length(z - a)));
  const Vec2 across(-along.y, along.x);
  const Vec2 guard = a + along * f.Of(0.2f);
  b.Circle(a, f.Of(0.06f), c);
  b.Line(a, guard, f.Of(0.07f), c);
  b.Line(guard - across * f.Of(0.14f), guard + across * f.Of(0.14f), f.Of(0.07f), c);
  // The blade's stroke stops 0.1 before the point and the triangle finishes it; the triangle's
  // half base of 0.045 is half the stroke's 0.09, so the edges run on without a step.
  const Vec2 blade = z - along * f.Of(0.1f);
  b.Line(guard, blade, f.Of(0.09f), c);
  b.Triangle(blade + across * f.Of(0.045f), z, blade - across * f.Of(0.045f), c);
}

}  // namespace

void DrawIcon(UiBatch& batch, engine::Icon icon, Vec2 centre, float size, UiColor c) {
  // Written as a negated comparison so that a NaN size is refused along with sizes under two
  // pixels.
  if (!(size >= 2.0f) || c.a == 0) return;
  const Frame f{centre, size};
  const float stroke = f.Of(0.12f);
  // No default case: a value not listed here draws nothing.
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
        // The sound waves are two upright bars, the farther one twice as tall (0.48 against 0.24).
        // They are left out when off, where the strike takes their place.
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
    case engine::Icon::kTarget:
      Target(batch, f, c);
      return;
    case engine::Icon::kValley:
      Valley(batch, f, c);
      return;
    case engine::Icon::kMountain:
      Mountain(batch, f, c);
      return;
    case engine::Icon::kFort:
      Fort(batch, f, c);
      return;
    case engine::Icon::kBook:
      Book(batch, f, c);
      return;
    case engine::Icon::kSwords:
      // The swords mirror each other in x, so the blades cross at the icon's centre; the second is
      // drawn over the first.
      Sword(batch, f, {-0.38f, 0.38f}, {0.4f, -0.4f}, c);
      Sword(batch, f, {0.38f, 0.38f}, {-0.4f, -0.4f}, c);
      return;
  }
}

}  // namespace app::window
