#pragma once
// Glyphs of DejaVu Sans rasterised by SDL2_ttf at the pixel heights the window asks for, packed
// in rows into one alpha picture that the GL UI pass keeps as one texture. A glyph is rasterised
// once per height; a warm frame finds every glyph it draws already packed and allocates nothing.
// When the picture is full (many window sizes in one session) it is emptied at the start of the
// next frame (BeginFrame) and refilled from what that frame draws; a glyph that does not fit in
// the current frame is left out of that frame only.
//
// Its top-left texel is always fully covered: shapes read it, so they share glyphs' draw calls.
// Line heights and kerning pairs are kept too once asked for: changing the font's size to ask
// again costs more than the frame's drawing (the font's hinting program runs at each change).
// Headless: nothing here needs a GL context (the GL pass uploads the dirty rows).

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace app::window {

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;  // pixels per side of the picture
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 256;

  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the picture, y down; w == 0: nothing to draw
    int left = 0;                    // from the pen position to the bitmap's left edge
    int advance = 0;
    bool packed = false;  // false: it did not fit this frame
  };

  // $SWORDPLAY_FONT when set, else DejaVu Sans from fonts-dejavu-core.
  static std::filesystem::path DefaultFontPath();

  GlyphAtlas(std::filesystem::path fontPath, std::ostream& warnings);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  bool HasFont() const { return font_ != nullptr; }
  // Empties the picture when the last frame found it full.
  void BeginFrame();
  // The glyph of `codepoint` at `pixels` (clamped to kMinPixels..kMaxPixels); null without a font
  // or for a character the font has no glyph for.
  const Glyph* Get(std::uint32_t codepoint, int pixels);
  // The line height and the baseline's distance below the line's top, at `pixels`.
  int LineHeight(int pixels);
  // The width in pixels of `utf8` at `pixels` (kerning included).
  int Measure(std::string_view utf8, int pixels);
  int Kerning(std::uint32_t previous, std::uint32_t next, int pixels);

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // The rows changed since the last MarkUploaded() (first <= last), or first > last for none.
  int DirtyFirst() const { return dirtyFirst_; }
  int DirtyLast() const { return dirtyLast_; }
  void MarkUploaded();
  // Times the picture was emptied (for tests).
  int Resets() const { return resets_; }

  // Decodes one UTF-8 character at `i` (advancing it); U+FFFD for a malformed byte.
  static std::uint32_t NextCodepoint(std::string_view s, size_t& i);

 private:
  bool SetSize(int pixels);
  void Reset();
  static std::uint64_t Key(std::uint32_t codepoint, int pixels) {
    return (static_cast<std::uint64_t>(pixels) << 32) | codepoint;
  }

  TTF_Font* font_ = nullptr;
  bool ttfStarted_ = false;
  int fontPixels_ = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  // Kerning by (previous, next, pixels) in a table of fixed size (open addressing, emptied when
  // three quarters full), so that a new pair, as a countdown's digits change, adds nothing to the
  // heap; line heights by pixels (0: not asked yet).
  struct KernPair {
    std::uint64_t key = 0;  // 0: empty (a key always carries its pixels, at least kMinPixels)
    int kerning = 0;
  };
  static constexpr size_t kKernSlots = 4096;
  std::vector<KernPair> kerning_;
  size_t kernUsed_ = 0;
  int lineHeights_[kMaxPixels + 1] = {};
  Glyph missing_;  // what Get() gives for a glyph that did not fit
  std::vector<std::uint8_t> pixels_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool full_ = false;
  int dirtyFirst_ = 0, dirtyLast_ = kSize - 1;
  int resets_ = 0;
};

}  // namespace app::window
