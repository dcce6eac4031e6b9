// The 2D fallback's drawing of a UI batch, on SDL's software renderer over a surface (no display
// needed): the solid shapes are filled, the glyphs' and sprites' quads, which read textures this
// renderer does not have, leave the picture as it was.

#include "app/window/shapes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/window/ui_batch.h"

namespace app::window {
namespace {

constexpr int kSide = 64;
constexpr UiColor kInk{255, 255, 255, 255};

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The batch drawn over black; the red channel of the pixel at (x, y) afterwards.
class Canvas {
 public:
  Canvas()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {}
  bool Ready() const { return renderer_ != nullptr; }
  void Draw(const UiBatch& batch) {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    Shapes(renderer_.get()).Batch(batch);
    SDL_RenderPresent(renderer_.get());
  }
  std::uint8_t Red(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return row[x * 4];
  }

 private:
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
};

TEST(ShapesBatch, FillsShapesAndLeavesGlyphsAndSpritesOut) {
  Canvas canvas;
  ASSERT_TRUE(canvas.Ready()) << SDL_GetError();
  UiBatch batch;
  batch.RoundedRect(UiBox{4, 4, 20, 20}, 2, kInk);                      // a solid shape
  batch.Glyph(UiBox{36, 4, 20, 20}, 0.1f, 0.1f, 0.2f, 0.2f, kInk);      // a glyph
  batch.Sprite(7, UiBox{4, 36, 20, 20}, 0.0f, 0.0f, 1.0f, 1.0f, kInk);  // a sprite
  canvas.Draw(batch);
  EXPECT_GT(canvas.Red(14, 14), 200) << "the solid shape is filled";
  EXPECT_EQ(canvas.Red(46, 14), 0) << "a glyph's quad is not drawn as a solid box";
  EXPECT_EQ(canvas.Red(14, 46), 0) << "a sprite's quad is not drawn as a solid box";
}

}  // namespace
}  // namespace app::window
