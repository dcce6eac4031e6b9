/*
 * Packs rendered glyphs from one font into a single sheet of one byte a pixel, and measures text
 * with them. Get() looks a glyph up by codepoint and size; on a miss it renders and packs it,
 * widening the dirty row range. The font's current size is shared state, so SetSize() runs before
 * the font is queried. A full sheet is emptied in the next BeginFrame(), so positions handed out
 * earlier in the frame stay valid. With no font, Get() gives null and Measure() gives 0.
 */
#include "app/window/glyph_atlas.h"

#include <algorithm>
#include <cstdlib>

namespace app::window {

std::filesystem::path GlyphAtlas::DefaultFontPath() {
  if (const char* f = std::getenv("SWORDPLAY_FONT"); f && *f) return f;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

GlyphAtlas::GlyphAtlas(std::filesystem::path fontPath, std::ostream& warnings)
    : pixels_(static_cast<size_t>(kSize) * kSize, 0) {
  pixels_[0] = 255;  // the covered texel shapes read
  glyphs_.reserve(1024);
  kerning_.resize(kKernSlots);
  if (TTF_Init() != 0) {
    warnings << "swordplay play: text cannot be drawn (" << TTF_GetError()
             << "); captions are shown as boxes\n";
    return;
  }
  ttfStarted_ = true;
  // A font that is missing, unreadable or not a font: one warning, and boxes for captions.
  std::error_code ec;
  font_ =
      std::filesystem::is_regular_file(fontPath, ec) ? TTF_OpenFont(fontPath.c_str(), 16) : nullptr;
  if (!font_) {
    warnings << "swordplay play: no font at " << fontPath.string()
             << " (install fonts-dejavu-core); captions are shown as boxes\n";
    return;
  }
  fontPixels_ = 16;
}

GlyphAtlas::~GlyphAtlas() {
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

bool GlyphAtlas::SetSize(int pixels) {
  if (!font_) return false;
  if (pixels == fontPixels_) return true;
  if (TTF_SetFontSize(font_, pixels) != 0) return false;
  fontPixels_ = pixels;
  return true;
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  pixels_[0] = 255;
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  full_ = false;
  // The whole sheet counts as changed, since the erased texels must reach the texture too.
  dirtyFirst_ = 0;
  dirtyLast_ = kSize - 1;
  ++resets_;
}

void GlyphAtlas::BeginFrame() {
  if (full_) Reset();
}

void GlyphAtlas::MarkUploaded() {
  // An empty range, first beyond last, so that the min and max in Get() take the next glyph's rows
  // as they are.
  dirtyFirst_ = kSize;
  dirtyLast_ = -1;
}

// Decodes one UTF-8 character at `i`, which must be inside `s`, and moves `i` past what it
// consumed. A broken sequence gives U+FFFD and stops before the offending byte, which is then
// decoded on its own. For bytes C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9, all in hex.
std::uint32_t GlyphAtlas::NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

int GlyphAtlas::LineHeight(int pixels) {
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  int& known = lineHeights_[pixels];
  if (known > 0) return known;
  if (!SetSize(pixels)) return pixels;
  known = std::max(1, TTF_FontHeight(font_));
  return known;
}

int GlyphAtlas::Kerning(std::uint32_t previous, std::uint32_t next, int pixels) {
  if (!previous || !font_) return 0;
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  // Codepoints fit in 21 bits each, the pixels in 9.
  const std::uint64_t key = (static_cast<std::uint64_t>(pixels) << 42) |
                            (static_cast<std::uint64_t>(previous & 0x1FFFFF) << 21) |
                            (next & 0x1FFFFF);
  size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kKernSlots - 1);
  // Key 0 marks an empty slot; a real key is not 0 because `previous` is not 0 here. A collision
  // moves on to the next slot, wrapping at the end.
  while (kerning_[slot].key != 0) {
    if (kerning_[slot].key == key) return kerning_[slot].kerning;
    slot = (slot + 1) & (kKernSlots - 1);
  }
  if (!SetSize(pixels)) return 0;
  const int k = TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
  // Emptying at three quarters full leaves a free slot to end each probe. The home slot is then
  // worked out again: a pair stored at the probed slot would be missed, as a search stops at the
  // empty home slot.
  if (kernUsed_ >= kKernSlots * 3 / 4) {
    std::fill(kerning_.begin(), kerning_.end(), KernPair{});
    kernUsed_ = 0;
    slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kKernSlots - 1);
  }
  kerning_[slot] = KernPair{key, k};
  ++kernUsed_;
  return k;
}

int GlyphAtlas::Measure(std::string_view utf8, int pixels) {
  int width = 0;
  std::uint32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = NextCodepoint(utf8, i);
    const Glyph* g = Get(cp, pixels);
    // A codepoint without a glyph adds no width, and the one before it stays the kerning partner.
    if (!g) continue;
    width += Kerning(previous, cp, pixels) + g->advance;
    previous = cp;
  }
  return width;
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(std::uint32_t codepoint, int pixels) {
  if (!font_) return nullptr;
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  const std::uint64_t key = Key(codepoint, pixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) {
    // An entry with neither advance nor width is the remembered "nothing to draw" answer.
    return it->second.advance || it->second.w ? &it->second : nullptr;
  }
  if (!SetSize(pixels)) return nullptr;
  Glyph g;
  if (!TTF_GlyphIsProvided32(font_, codepoint)) {
    glyphs_.emplace(key, g);  // remembered as nothing to draw
    return nullptr;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance);
  g.advance = advance;
  // The rendered cell is a line high, its left edge at the pen (or at the glyph's ink when that
  // reaches left of the pen), as SDL2_ttf lays out a string.
  g.left = std::min(0, minx);
  SDL_Surface* s = codepoint == ' '
                       ? nullptr
                       : TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
  if (s && s->w > 0 && s->h > 0) {
    // One free texel between glyphs keeps linear filtering from mixing neighbours. From pen x 1, a
    // glyph 10 wide moves the pen to 12.
    if (penX_ + s->w + 1 > kSize) {
      penX_ = 1;
      penY_ += rowHeight_ + 1;
      rowHeight_ = 0;
    }
    if (s->w + 2 > kSize || penY_ + s->h + 1 > kSize) {
      full_ = true;  // emptied at the next frame; this frame goes without the glyph
      SDL_FreeSurface(s);
      // The advance is kept, so the text holds its spacing. The next glyph that does not fit
      // overwrites this one object.
      missing_ = g;
      missing_.packed = false;
      return &missing_;
    }
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (rgba) {
      SDL_LockSurface(rgba);
      for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(rgba->pixels) + y * (rgba->pitch / 4);
        std::uint8_t* out = pixels_.data() + static_cast<size_t>(penY_ + y) * kSize + penX_;
        // The text is rendered in white, so its coverage is in the alpha, the top byte of an
        // ARGB8888 pixel.
        for (int x = 0; x < rgba->w; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
      }
      SDL_UnlockSurface(rgba);
      g.x = penX_;
      g.y = penY_;
      g.w = rgba->w;
      g.h = rgba->h;
      dirtyFirst_ = std::min(dirtyFirst_, penY_);
      dirtyLast_ = std::max(dirtyLast_, penY_ + rgba->h - 1);
      penX_ += rgba->w + 1;
      rowHeight_ = std::max(rowHeight_, rgba->h);
      if (rgba != s) SDL_FreeSurface(rgba);
    }
  }
  if (s) SDL_FreeSurface(s);
  g.packed = true;
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace app::window
