#include "app/window/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "app/window/icon_shapes.h"
#include "app/window/ui_builder.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"

namespace app::window {

namespace {

constexpr float kDimmed = 0.45f;    // brightness of a button that cannot be pressed
constexpr float kBarTrack = 0.35f;  // brightness of the empty part of a bar

SDL_FRect ToSdl(const engine::Rect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

}  // namespace

UiPainter::~UiPainter() {
  for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

SDL_Texture* UiPainter::TextureFor(const std::shared_ptr<const engine::Texture>& t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() != static_cast<size_t>(t->width) * t->height * 4) {
    return nullptr;
  }
  auto it = textures_.find(t.get());
  if (it != textures_.end()) {
    if (it->second.source.lock() == t) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);  // the address was reused by another picture
    textures_.erase(it);
  }
  // Pictures that are gone leave their textures behind: drop those before adding one.
  for (auto i = textures_.begin(); i != textures_.end();) {
    if (i->second.source.expired()) {
      SDL_DestroyTexture(i->second.texture);
      i = textures_.erase(i);
    } else {
      ++i;
    }
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, t->width, t->height);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, t->rgba.data(), t->width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  textures_[t.get()] = CachedTexture{t, tex};
  return tex;
}

void UiPainter::DrawText(std::string_view text, float height, const SDL_FRect& r, SDL_Color color,
                         float scale) {
  if (text.empty() || color.a == 0) return;
  // The caption's height, but never taller than the rectangle it sits in (a popup growing in by
  // its scale carries its text with it).
  float px = std::min(height * scale, r.h * 0.8f);
  if (!(px >= 1.0f)) return;
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  if (text_.DrawCentered(text, static_cast<int>(std::lround(px)), cx, cy, r.w * 0.95f, color)) {
    return;
  }
  // No font: a box where the text would be.
  float w = std::min(r.w * 0.9f, px * 0.55f * static_cast<float>(text.size()));
  SDL_Color box = color;
  box.a = static_cast<Uint8>(box.a * 0.6f);
  shapes_.Rect(SDL_FRect{cx - w * 0.5f, cy - px * 0.4f, w, px * 0.8f}, box);
}

void UiPainter::Draw(engine::Engine& engine, const engine::Letterbox& box) {
  const std::vector<engine::ResolvedRect>& rects = resolver_.Resolve(engine);
  const engine::Rect canvas = box.ToWindow(engine::Rect::Canvas());
  for (const engine::ResolvedRect& r : rects) {
    // A canvas switched off hides everything on it.
    if (r.isCanvas || !r.canvasEnabled || !r.active || !r.object) continue;
    const engine::SceneObject& o = *r.object;
    const float groupAlpha =
        r.alpha;  // the resolver's product of the canvas groups up to the canvas
    if (groupAlpha <= 0.002f) continue;
    const engine::Look* look = r.look;
    const auto* image = o.Get<engine::Image>();
    const bool imageShown = image && image->Enabled();
    const auto* text = o.Get<engine::Text>();
    const auto* button = o.Get<engine::Button>();
    const SDL_FRect rect = ToSdl(box.ToWindow(r.rect));

    if (look && look->backdrop) {
      const engine::Color& d = *look->backdrop;
      shapes_.Rect(ToSdl(canvas), app::window::ToSdl(d.r, d.g, d.b, d.a * groupAlpha));
    }

    // The fill: the designer's look, tinted by the colour the game gives the image.
    engine::Color fill = look ? look->fill : engine::Color{0.2f, 0.22f, 0.26f, 1.0f};
    if (imageShown) {
      fill.r *= image->color.r;
      fill.g *= image->color.g;
      fill.b *= image->color.b;
      fill.a *= image->color.a;
    }
    float shade = 1.0f;
    // Dimmed where a touch could not press it, by the same rule as touch routing.
    if (button && (!button->Enabled() || !button->interactable || !engine::GroupsInteractable(o))) {
      shade = kDimmed;
    }
    const float alpha = fill.a * groupAlpha;
    const SDL_Color colour =
        app::window::ToSdl(fill.r * shade, fill.g * shade, fill.b * shade, alpha);
    const float radius = (look ? look->cornerRadius : 8.0f) * box.scale;

    if (look || imageShown) {
      SDL_Texture* tex = nullptr;
      if (imageShown && image->sprite) tex = TextureFor(image->sprite->texture);
      const float amount = imageShown ? image->FillAmount() : 1.0f;
      if (tex) {
        // The sprite's own pixels, tinted by the image colour.
        const engine::Sprite& s = *image->sprite;
        SDL_Rect src{static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(s.width),
                     static_cast<int>(s.height)};
        const bool whole = src.w <= 0 || src.h <= 0;
        const engine::Color& c = image->color;
        SDL_SetTextureColorMod(tex, static_cast<Uint8>(std::clamp(c.r * shade, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(c.g * shade, 0.0f, 1.0f) * 255),
                               static_cast<Uint8>(std::clamp(c.b * shade, 0.0f, 1.0f) * 255));
        SDL_SetTextureAlphaMod(tex,
                               static_cast<Uint8>(std::clamp(c.a * groupAlpha, 0.0f, 1.0f) * 255));
        SDL_RenderCopyF(renderer_, tex, whole ? nullptr : &src, &rect);
      } else if (amount < 1.0f) {
        // A bar: the empty track, then the filled part from the left.
        SDL_Color track =
            app::window::ToSdl(fill.r * kBarTrack, fill.g * kBarTrack, fill.b * kBarTrack, alpha);
        shapes_.RoundedRect(rect, radius, track);
        SDL_FRect part = rect;
        part.w = rect.w * std::clamp(amount, 0.0f, 1.0f);
        shapes_.RoundedRect(part, std::min(radius, part.w * 0.5f), colour);
      } else if (look && look->frame > 0.0f) {
        // An outline: only the frame, so what it surrounds stays visible.
        shapes_.RoundedOutline(rect, radius, look->frame * box.scale, colour);
      } else {
        shapes_.RoundedRect(rect, radius, colour);
      }
    }

    // Text: the object's own text wins over the look's caption.
    std::string_view words = text && text->Enabled() && !text->text.empty()
                                 ? std::string_view(text->text)
                                 : (look ? std::string_view(look->caption) : std::string_view());
    const engine::Color c = look ? look->captionColor : engine::Color{1, 1, 1, 1};
    const SDL_Color ink =
        app::window::ToSdl(c.r * shade, c.g * shade, c.b * shade, c.a * groupAlpha);
    SDL_FRect where = rect;
    const engine::Icon icon = look ? look->icon : engine::Icon::kNone;
    // Where the GL pass puts an icon: alone in the middle, above the words on a tall tile, or in
    // a square at the left of them.
    if (icon != engine::Icon::kNone) {
      if (words.empty()) {
        DrawIcon(icon, {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f},
                 std::min(rect.w, rect.h) * 0.62f, ink);
      } else if (rect.h >= rect.w * UiBuilder::kTallTile) {
        const float side = std::min(rect.h * 0.42f, rect.w * 0.5f);
        DrawIcon(icon, {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.38f}, side, ink);
        where.y += rect.h * 0.62f;
        where.h = rect.h * 0.3f;
      } else {
        const float side = std::min(rect.h * 0.62f, rect.w * 0.3f);
        const float pad = (rect.h - side) * 0.5f;
        DrawIcon(icon, {rect.x + pad + side * 0.5f, rect.y + rect.h * 0.5f}, side, ink);
        where.x += pad + side;
        where.w -= pad + side;
      }
    }
    if (!words.empty()) {
      if (look && look->captionOnTop) {
        // A panel's title: a line along its top edge.
        where.h = std::min(rect.h, look->captionSize * 1.6f * box.scale);
      }
      DrawText(words, look ? look->captionSize : 28.0f, where, ink, box.scale);
    }
  }
}

void UiPainter::DrawIcon(engine::Icon icon, engine::Vec2 centre, float size, SDL_Color color) {
  icon_.Clear();
  app::window::DrawIcon(icon_, icon, centre, size, UiColor{color.r, color.g, color.b, color.a});
  shapes_.Batch(icon_);
}

void UiPainter::Toast(const engine::Letterbox& box, std::string_view note) {
  if (note.empty()) return;
  // The GL pass's pill, in reference pixels: a line of 24 in a pill 48 high whose lower edge is
  // 110 above the canvas's bottom. Without a measure of the text here the pill is sized for an
  // average glyph width; the text is drawn smaller if it would not fit.
  constexpr float kText = 24.0f, kHeight = 48.0f, kAbove = 110.0f, kPad = 28.0f;
  constexpr float kGlyphWidth = 0.55f;  // of the text's height, for DejaVu Sans
  const float px = kText * box.scale;
  const engine::Rect canvas = box.ToWindow(engine::Rect::Canvas());
  const float textWidth = px * kGlyphWidth * static_cast<float>(note.size());
  const float w = std::min(canvas.w * 0.9f, textWidth + kPad * 2.0f * box.scale);
  const float h = kHeight * box.scale;
  const SDL_FRect pill{canvas.x + (canvas.w - w) * 0.5f,
                       canvas.y + canvas.h - kAbove * box.scale - h, w, h};
  shapes_.RoundedRect(pill, h * 0.5f, SDL_Color{16, 18, 24, 225});
  DrawText(note, kText, pill, SDL_Color{245, 246, 250, 255}, box.scale);
}

}  // namespace app::window
