#pragma once
// Draws every active UI object in tree order (later on top), from its resolved layout rectangle
// and its look: a filled rounded rectangle in the look's colour times the image's colour, the
// sprite's pixels where a sprite has them, fill amounts as bars, the text or caption centred,
// canvas-group alpha multiplied down the tree, non-interactable buttons dimmed, and a modal
// panel's backdrop over everything drawn before it. It reads the scene; it keeps no copy of it.

#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "app/window/shapes.h"
#include "app/window/text_cache.h"
#include "engine/layout.h"
#include "engine/texture.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app::window {

class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, Shapes& shapes, TextCache& text)
      : renderer_(renderer), shapes_(shapes), text_(text) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void Draw(engine::Engine& engine, const engine::Letterbox& box);
  // The rectangles of the last Draw, in drawing order.
  const std::vector<engine::ResolvedRect>& Last() const { return resolver_.Last(); }

 private:
  SDL_Texture* TextureFor(const std::shared_ptr<const engine::Texture>& t);
  void DrawText(std::string_view text, float height, const SDL_FRect& r, SDL_Color color,
                float scale);

  SDL_Renderer* renderer_;
  Shapes& shapes_;
  TextCache& text_;
  engine::LayoutResolver resolver_;
  struct CachedTexture {
    std::weak_ptr<const engine::Texture> source;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<const engine::Texture*, CachedTexture> textures_;
};

}  // namespace app::window
