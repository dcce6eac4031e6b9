/*
 * Draws strings from textures looked up by pixel height, then by text. DrawCentered asks Get for
 * an entry, and on a miss Get takes a font from Font and renders the string. A null entry means
 * there is no usable font, while an entry with a null texture means that string could not be
 * rendered; the caller sees false for the first and true for the second. The renderer must outlive
 * the cache, which destroys its textures through Clear.
 */
#include "app/window/text_cache.h"

#include <algorithm>
#include <cstdlib>

namespace app::window {

std::filesystem::path TextCache::DefaultFontPath() {
  if (const char* f = std::getenv("SWORDPLAY_FONT"); f && *f) return f;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontPath, std::ostream& warnings)
    : renderer_(renderer), path_(std::move(fontPath)) {
  if (TTF_Init() != 0) {
    warnings << "swordplay play: text cannot be drawn (" << TTF_GetError()
             << "); captions are shown as boxes\n";
    return;
  }
  // A font that is missing, unreadable or not a font: one warning, and boxes for captions.
  std::error_code ec;
  TTF_Font* probe =
      std::filesystem::is_regular_file(path_, ec) ? TTF_OpenFont(path_.c_str(), 16) : nullptr;
  if (!probe) {
    warnings << "swordplay play: no font at " << path_.string()
             << " (install fonts-dejavu-core); captions are shown as boxes\n";
    TTF_Quit();
    return;
  }
  // The probe doubles as the 16-pixel font, so that size is not opened twice.
  fonts_[16] = probe;
  ready_ = true;
}

TextCache::~TextCache() {
  Clear();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  // The constructor has already balanced TTF_Init on its failure path, so just a ready cache quits
  // here, after its fonts are closed.
  if (ready_) TTF_Quit();
}

void TextCache::Clear() {
  for (auto& [pixels, table] : entries_) {
    for (auto& [text, e] : table) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
  count_ = 0;
}

TTF_Font* TextCache::Font(int pixels) {
  auto it = fonts_.find(pixels);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixels);
  fonts_[pixels] = f;  // a failure is kept as null: not tried again every frame
  return f;
}

const TextCache::Entry* TextCache::Get(std::string_view text, int pixels) {
  if (!ready_ || text.empty()) return nullptr;
  // Clamped before the lookup, so requests for 300 and 256 share one entry.
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  auto& table = entries_[pixels];
  if (auto it = table.find(text); it != table.end()) return &it->second;
  TTF_Font* font = Font(pixels);
  if (!font) return nullptr;
  if (count_ >= kMaxEntries) {
    // Clear destroys the map that `table` refers to, so the lookup starts over; count_ is then 0
    // and the second pass cannot clear again.
    Clear();
    return Get(text, pixels);
  }
  std::string key(text);
  // White text, tinted per draw by the texture's colour and alpha modulation.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.c_str(), SDL_Color{255, 255, 255, 255});
  // Stored even when rendering fails, so the same string is not tried again on every draw.
  Entry e;
  if (surface) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.w = surface->w;
    e.h = surface->h;
    SDL_FreeSurface(surface);
  }
  if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  ++count_;
  return &table.emplace(std::move(key), e).first->second;
}

bool TextCache::DrawCentered(std::string_view text, int pixels, float cx, float cy, float maxWidth,
                             SDL_Color color) {
  const Entry* e = Get(text, pixels);
  if (!e) return false;
  if (!e->texture) return true;  // a string the font cannot render: nothing to show
  float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
  if (maxWidth > 0 && w > maxWidth) {
    // Height shrinks by the same ratio: 200 x 20 text with a maxWidth of 100 is drawn at 100 x 10.
    h *= maxWidth / w;
    w = maxWidth;
  }
  // Modulation stays on the shared texture, so it is set before every copy.
  SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(e->texture, color.a);
  SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  return true;
}

}  // namespace app::window
