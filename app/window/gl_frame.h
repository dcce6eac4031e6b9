#pragma once
// The window's frame in OpenGL ES 3.0, one pass: clear -> WorldRenderer::Draw inside the canvas
// -> the UI pass (UiRenderer) -> swap. In portrait the game's screen gives way to a "turn your
// device" screen (the game is landscape-only, as on phones; it keeps running behind it).
// Screenshots read the back buffer back before the swap.

#include <SDL.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/gl/context.h"
#include "app/window/gl/shader_program.h"
#include "app/window/gl/vertex_buffer.h"
#include "app/window/ui_renderer.h"
#include "app/window/world_renderer.h"
#include "engine/layout.h"
#include "engine/texture.h"

namespace engine {
class Engine;
}

namespace app::window {

class GlFrame {
 public:
  // Null (the reason in `why`) when no ES 3.0 context can be had or its shaders fail; `warnings`
  // takes the font's warning.
  static std::unique_ptr<GlFrame> Create(SDL_Window* window, std::ostream& warnings,
                                         std::string& why);
  GlFrame(const GlFrame&) = delete;
  GlFrame& operator=(const GlFrame&) = delete;

  // Whether a drawable of this size shows the "turn your device" screen instead of the game.
  static bool ShowsTurnDevice(int width, int height) { return engine::IsPortrait(width, height); }

  // The whole frame into the back buffer, `box` mapping the canvas onto the drawable; a
  // non-empty `note` (a link being opened) shows as a toast over the UI.
  void Draw(engine::Engine& engine, const engine::LayoutSpace& box, std::string_view note = {});
  // The benchmarks' floor: a clear and one full-screen quad.
  void DrawFloor();
  void Present() { context_->Swap(); }
  void DrawableSize(int& width, int& height) const { context_->DrawableSize(width, height); }
  // The back buffer as a picture, top row first; false when it cannot be read.
  bool Read(engine::Texture& picture);
  // The pixel at (x, y) of the back buffer, window pixels from the top left: r, g, b, a.
  bool ReadPixel(int x, int y, std::uint8_t rgba[4]);

  // Draw calls of the last Draw (world and UI).
  int DrawCalls() const { return drawCalls_; }
  // Triangles the last Draw's world submitted.
  int WorldTriangles() const { return world_.Triangles(); }
  bool HasFont() const { return ui_.HasFont(); }
  const std::vector<engine::ResolvedRect>& LastRects() const { return ui_.Last(); }
  const gl::Context& Context() const { return *context_; }
  const UiRenderer& Ui() const { return ui_; }

 private:
  GlFrame(std::unique_ptr<gl::Context> context, std::ostream& warnings)
      : context_(std::move(context)), ui_(warnings) {}

  std::unique_ptr<gl::Context> context_;
  WorldRenderer world_;
  UiRenderer ui_;
  gl::ShaderProgram floor_;
  gl::VertexBuffer empty_;
  int drawCalls_ = 0;
  int width_ = 1, height_ = 1;  // of the last frame drawn
};

}  // namespace app::window
