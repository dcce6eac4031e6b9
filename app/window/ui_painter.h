#pragma once
// Draws every active UI object in tree order (later on top), from its resolved layout rectangle
// and its look: a filled rounded rectangle in the look's colour times the image's colour, the
// sprite's pixels where a sprite has them, fill amounts as bars, the text or caption centred,
// canvas-group alpha multiplied down the tree, non-interactable buttons dimmed, and a modal
// panel's backdrop over everything drawn before it, and the look's icon where the GL pass puts it
// (drawn from the same shapes, app/window/icon_shapes.h). It reads the scene; it keeps no copy of
// it. Over everything, a link's short note ("Opening your browser…") when there is one.

#include <SDL.h>

#include <memory>
#include <string_view>
#include <unordered_map>

#include "app/window/shapes.h"
#include "app/window/text_cache.h"
#include "app/window/ui_batch.h"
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
  // A short note for the person in a dark pill near the bottom of the canvas, over everything,
  // where the GL pass shows it; nothing when `note` is empty.
  void Toast(const engine::Letterbox& box, std::string_view note);
  // The rectangles of the last Draw, in drawing order.
  const std::vector<engine::ResolvedRect>& Last() const { return resolver_.Last(); }

 private:
  // Draws `icon` filling the square of side `size` centred on `centre`, window pixels.
  void DrawIcon(engine::Icon icon, engine::Vec2 centre, float size, SDL_Color color);
  SDL_Texture* TextureFor(const std::shared_ptr<const engine::Texture>& t);
  void DrawText(std::string_view text, float height, const SDL_FRect& r, SDL_Color color,
                float scale);

  SDL_Renderer* renderer_;
  Shapes& shapes_;
  TextCache& text_;
  engine::LayoutResolver resolver_;
  UiBatch icon_;  // one icon's shapes, reused
  struct CachedTexture {
    std::weak_ptr<const engine::Texture> source;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<const engine::Texture*, CachedTexture> textures_;
};

}  // namespace app::window
