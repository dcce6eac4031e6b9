#pragma once
// Text drawn with SDL2_ttf in DejaVu Sans. Each string is rendered once per pixel height and kept
// as a texture, so a caption that stays the same costs one texture copy a frame. A counter that
// changes every second makes a new entry each time: the cache is emptied whenever it grows past
// kMaxEntries, and whenever the window's scale (and so every pixel height) changes.
//
// Without the font file the window still opens: one warning, and Draw() reports false so that the
// caller draws a box where the text would be.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace app::window {

class TextCache {
 public:
  static constexpr size_t kMaxEntries = 512;
  // Pixel heights are kept within this range: tiny windows and 8K screens alike.
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 256;

  // The font the window uses: $SWORDPLAY_FONT when set, else DejaVu Sans from fonts-dejavu-core.
  static std::filesystem::path DefaultFontPath();

  TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, std::ostream& warnings);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool HasFont() const { return ready_; }
  // Draws `text` centred on (cx, cy) in window pixels, tinted; false without a font (nothing is
  // drawn then). Text wider than `maxWidth` is scaled down to fit.
  bool DrawCentered(std::string_view text, int pixels, float cx, float cy, float maxWidth,
                    SDL_Color color);
  void Clear();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  TTF_Font* Font(int pixels);
  const Entry* Get(std::string_view text, int pixels);

  SDL_Renderer* renderer_;
  std::filesystem::path path_;
  bool ready_ = false;
  std::map<int, TTF_Font*> fonts_;
  // Per pixel height, per string. Transparent lookups: a frame's lookups allocate nothing.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::map<int, std::unordered_map<std::string, Entry, Hash, std::equal_to<>>> entries_;
  size_t count_ = 0;
};

}  // namespace app::window
