#include "app/window/ui_builder.h"

#include <algorithm>
#include <cmath>

#include "app/window/icon_shapes.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"

namespace app::window {

namespace {

UiBox ToBox(const engine::Rect& r) { return UiBox{r.x, r.y, r.w, r.h}; }

UiColor Shaded(const engine::Color& c, float shade, float alpha) {
  return UiColor::From(c.r * shade, c.g * shade, c.b * shade, c.a * alpha);
}

}  // namespace

bool UiBuilder::Text(UiBatch& batch, std::string_view utf8, float pixels, engine::Vec2 centre,
                     float maxWidth, UiColor color) {
  if (utf8.empty() || color.a == 0 || !(pixels >= 1.0f)) return true;
  if (!atlas_.HasFont()) {
    const float w = std::min(maxWidth * 0.95f, pixels * 0.55f * static_cast<float>(utf8.size()));
    UiColor box = color;
    box.a = static_cast<std::uint8_t>(box.a * 0.6f);
    batch.RoundedRect(UiBox{centre.x - w * 0.5f, centre.y - pixels * 0.4f, w, pixels * 0.8f}, 0.0f,
                      box);
    return false;
  }
  int px = std::clamp(static_cast<int>(std::lround(pixels)), GlyphAtlas::kMinPixels,
                      GlyphAtlas::kMaxPixels);
  int width = atlas_.Measure(utf8, px);
  // Too wide: a smaller size that fits, rasterised at that size so that it stays crisp.
  for (int tries = 0; tries < 4 && maxWidth > 0 && width > maxWidth && px > GlyphAtlas::kMinPixels;
       ++tries) {
    px = std::max(GlyphAtlas::kMinPixels,
                  static_cast<int>(std::floor(static_cast<float>(px) * maxWidth / width)));
    width = atlas_.Measure(utf8, px);
  }
  const int line = atlas_.LineHeight(px);
  // Whole pixels: glyphs land on the pixel grid they were rasterised for.
  float pen = std::round(centre.x - static_cast<float>(width) * 0.5f);
  const float top = std::round(centre.y - static_cast<float>(line) * 0.5f);
  const float inv = 1.0f / static_cast<float>(GlyphAtlas::kSize);
  std::uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    const std::uint32_t cp = GlyphAtlas::NextCodepoint(utf8, i);
    const GlyphAtlas::Glyph* g = atlas_.Get(cp, px);
    if (!g) continue;
    pen += static_cast<float>(atlas_.Kerning(previous, cp, px));
    previous = cp;
    if (g->packed && g->w > 0) {
      const float gx = static_cast<float>(g->x), gy = static_cast<float>(g->y);
      batch.Glyph(UiBox{pen + static_cast<float>(g->left), top, static_cast<float>(g->w),
                        static_cast<float>(g->h)},
                  gx * inv, gy * inv, (gx + static_cast<float>(g->w)) * inv,
                  (gy + static_cast<float>(g->h)) * inv, color);
    }
    pen += static_cast<float>(g->advance);
  }
  return true;
}

void UiBuilder::Build(engine::Engine& engine, const engine::LayoutSpace& box, UiBatch& batch) {
  batch.Clear();
  atlas_.BeginFrame();
  const std::vector<engine::ResolvedRect>& rects = resolver_.Resolve(engine);
  const engine::TouchRouter& touch = engine.Touch();
  const UiBox canvas = ToBox(box.ToWindow(box.Canvas()));
  for (const engine::ResolvedRect& r : rects) {
    // A canvas switched off hides everything on it.
    if (r.isCanvas || !r.canvasEnabled || !r.active || !r.object) continue;
    const engine::SceneObject& o = *r.object;
    const float groupAlpha = r.alpha;  // the canvas groups' product, up to the canvas
    if (groupAlpha <= 0.002f) continue;
    const engine::Look* look = r.look;
    const auto* image = o.Get<engine::Image>();
    const bool imageShown = image && image->Enabled();
    const auto* text = o.Get<engine::Text>();
    const auto* button = o.Get<engine::Button>();
    UiBox rect = ToBox(box.ToWindow(r.rect));

    if (look && look->backdrop) {
      const engine::Color& d = *look->backdrop;
      batch.RoundedRect(canvas, 0.0f, UiColor::From(d.r, d.g, d.b, d.a * groupAlpha));
    }

    float shade = 1.0f;
    // Dimmed where a touch could not press it, by the same rule as touch routing.
    if (button && (!button->Enabled() || !button->interactable || !engine::GroupsInteractable(o))) {
      shade = kDimmed;
    } else if (button && touch.Pressed(*button)) {  // a finger holds it down
      shade = kPressed;
      rect = UiBox{rect.x + rect.w * (1 - kPressedSize) * 0.5f,
                   rect.y + rect.h * (1 - kPressedSize) * 0.5f, rect.w * kPressedSize,
                   rect.h * kPressedSize};
    }

    // The fill: the designer's look, tinted by the colour the game gives the image.
    engine::Color fill = look ? look->fill : engine::Color{0.2f, 0.22f, 0.26f, 1.0f};
    if (imageShown) {
      fill.r *= image->color.r;
      fill.g *= image->color.g;
      fill.b *= image->color.b;
      fill.a *= image->color.a;
    }
    const UiColor colour = Shaded(fill, shade, groupAlpha);
    const float radius = (look ? look->cornerRadius : 8.0f) * box.scale;

    if (look || imageShown) {
      const engine::Sprite* sprite = imageShown && image->sprite ? image->sprite.get() : nullptr;
      const std::uint32_t tex = sprite && sprites_ ? sprites_(sprite->texture) : 0;
      const float amount = imageShown ? image->FillAmount() : 1.0f;
      if (tex) {
        // The sprite's own pixels, tinted by the image colour.
        const engine::Texture& t = *sprite->texture;
        const bool whole = sprite->width <= 0 || sprite->height <= 0;
        const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
        const float u0 = whole ? 0.0f : sprite->x / tw, v0 = whole ? 0.0f : sprite->y / th;
        const float u1 = whole ? 1.0f : (sprite->x + sprite->width) / tw;
        const float v1 = whole ? 1.0f : (sprite->y + sprite->height) / th;
        batch.Sprite(tex, rect, u0, v0, u1, v1, Shaded(image->color, shade, groupAlpha));
      } else if (amount < 1.0f) {
        // A bar: the empty track, then the filled part from the left.
        batch.RoundedRect(rect, radius, Shaded(fill, shade * kBarTrack, groupAlpha));
        UiBox part = rect;
        part.w = rect.w * std::clamp(amount, 0.0f, 1.0f);
        batch.RoundedRect(part, std::min(radius, part.w * 0.5f), colour);
      } else if (look && look->frame > 0.0f) {
        // An outline: only the frame, so what it surrounds stays visible.
        batch.RoundedRect(rect, radius, colour, look->frame * box.scale);
      } else {
        batch.RoundedRect(rect, radius, colour);
      }
    }

    // Text: the object's own text wins over the look's caption.
    std::string_view words = text && text->Enabled() && !text->text.empty()
                                 ? std::string_view(text->text)
                                 : (look ? std::string_view(look->caption) : std::string_view());
    const engine::Icon icon = look ? look->icon : engine::Icon::kNone;
    const engine::Color ink = look ? look->captionColor : engine::Color{1, 1, 1, 1};
    const UiColor inkColour = Shaded(ink, shade, groupAlpha);
    UiBox where = rect;
    if (icon != engine::Icon::kNone) {
      if (words.empty()) {
        DrawIcon(batch, icon, {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f},
                 std::min(rect.w, rect.h) * 0.62f, inkColour);
      } else if (rect.h >= rect.w * kTallTile) {
        // A tile: the icon in the upper part, the words on a line below it.
        const float side = std::min(rect.h * 0.42f, rect.w * 0.5f);
        DrawIcon(batch, icon, {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.38f}, side, inkColour);
        where.y += rect.h * 0.62f;
        where.h = rect.h * 0.3f;
      } else {
        // A square at the left for the icon, the words centred in what is left.
        const float side = std::min(rect.h * 0.62f, rect.w * 0.3f);
        const float pad = (rect.h - side) * 0.5f;
        DrawIcon(batch, icon, {rect.x + pad + side * 0.5f, rect.y + rect.h * 0.5f}, side,
                 inkColour);
        where.x += pad + side;
        where.w -= pad + side;
      }
    }
    if (!words.empty()) {
      if (look && look->captionOnTop) {
        // A panel's title: a line along its top edge.
        where.h = std::min(rect.h, look->captionSize * 1.6f * box.scale);
      }
      // The caption's height, but never taller than the rectangle it sits in (a popup growing in
      // by its scale carries its text with it).
      const float px = std::min((look ? look->captionSize : 28.0f) * box.scale, where.h * 0.8f);
      Text(batch, words, px, {where.x + where.w * 0.5f, where.y + where.h * 0.5f}, where.w * 0.95f,
           inkColour);
    }
  }
}

void UiBuilder::Toast(UiBatch& batch, const engine::LayoutSpace& box, std::string_view note) {
  if (note.empty()) return;
  // Reference pixels: a line of 24 in a pill 48 high whose lower edge is 110 above the canvas's
  // bottom, over the menus' bottom row of buttons (they end 100 up). It takes no touch.
  constexpr float kText = 24.0f, kHeight = 48.0f, kAbove = 110.0f, kPad = 28.0f;
  const float px = kText * box.scale;
  const float textWidth =
      atlas_.HasFont() ? static_cast<float>(atlas_.Measure(
                             note, std::clamp(static_cast<int>(std::lround(px)),
                                              GlyphAtlas::kMinPixels, GlyphAtlas::kMaxPixels)))
                       : px * 0.55f * static_cast<float>(note.size());
  const engine::Rect canvas = box.ToWindow(box.Canvas());
  const float w = std::min(canvas.w * 0.9f, textWidth + kPad * 2.0f * box.scale);
  const float h = kHeight * box.scale;
  const UiBox pill{canvas.x + (canvas.w - w) * 0.5f, canvas.y + canvas.h - (kAbove * box.scale) - h,
                   w, h};
  batch.RoundedRect(pill, h * 0.5f, UiColor{16, 18, 24, 225});
  Text(batch, note, px, {pill.x + pill.w * 0.5f, pill.y + pill.h * 0.5f}, pill.w * 0.95f,
       UiColor{245, 246, 250, 255});
}

void UiBuilder::BuildTurnDevice(int width, int height, UiBatch& batch) {
  batch.Clear();
  atlas_.BeginFrame();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  batch.RoundedRect(UiBox{0, 0, w, h}, 0.0f, UiColor{18, 22, 30, 255});
  const float unit = std::min(w, h * 0.6f);
  const engine::Vec2 centre(w * 0.5f, h * 0.42f);
  const UiColor light{235, 238, 245, 255}, accent{250, 196, 70, 255};
  // The phone upright (faint) and turned on its side (bright), an arc of arrows between them.
  batch.RoundedRect(
      UiBox{centre.x - unit * 0.14f, centre.y - unit * 0.26f, unit * 0.28f, unit * 0.52f},
      unit * 0.04f, UiColor{235, 238, 245, 70}, unit * 0.025f);
  batch.RoundedRect(
      UiBox{centre.x - unit * 0.26f, centre.y - unit * 0.14f, unit * 0.52f, unit * 0.28f},
      unit * 0.04f, light, unit * 0.03f);
  batch.Circle(centre + engine::Vec2(unit * 0.2f, 0.0f), unit * 0.02f, light);
  const float r = unit * 0.4f;
  for (int i = 0; i < 6; ++i) {
    const float a0 = -2.4f + static_cast<float>(i) * 0.16f, a1 = a0 + 0.14f;
    batch.Line(centre + engine::Vec2(std::cos(a0), std::sin(a0)) * r,
               centre + engine::Vec2(std::cos(a1), std::sin(a1)) * r, unit * 0.025f, accent);
  }
  const float tip = -2.4f + 6 * 0.16f;
  const engine::Vec2 end = centre + engine::Vec2(std::cos(tip), std::sin(tip)) * r;
  const engine::Vec2 along(-std::sin(tip), std::cos(tip)), out(std::cos(tip), std::sin(tip));
  batch.Triangle(end + along * (unit * 0.07f), end + out * (unit * 0.05f),
                 end - out * (unit * 0.05f), accent);
  const float px = std::clamp(w * 0.075f, 14.0f, 64.0f);
  Text(batch, "Turn your device", px, {w * 0.5f, h * 0.75f}, w * 0.9f, light);
  Text(batch, "The game is played in landscape", px * 0.55f, {w * 0.5f, h * 0.75f + px * 1.3f},
       w * 0.9f, UiColor{180, 186, 198, 255});
}

}  // namespace app::window
