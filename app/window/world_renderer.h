#pragma once
// The world of the active scene drawn with OpenGL ES 3.0, as the first part of the window's one
// GL pass: clear -> WorldRenderer::Draw -> the UI pass -> swap.
//
// The contract with the window (game_window.cpp):
// - Init() once, with the window's GL ES 3.0 context current. False (after one line on `errors`)
//   when it cannot draw; the window then shows the sky colour where the world would be.
// - Draw() once a frame. Before it the window has bound the default framebuffer, set glViewport
//   and glScissor (scissor test on) to `viewport`, and cleared colour and depth there. The world
//   draws only inside it, through the scene's active camera (ActiveCamera() in world_painter.h:
//   a cut-scene camera over the main one), with `viewport.aspect` as the picture's width / height.
// - Draw() may leave any GL state changed except the framebuffer binding, the viewport and the
//   scissor box: the UI pass sets every state it relies on.
// - A warm Draw() allocates nothing (buffers and lists are kept and reused).
// - It only reads the scene: no object, component or trace line changes because it drew.

#include <ostream>

#include "app/window/gl/shader_program.h"
#include "app/window/gl/vertex_buffer.h"

namespace engine {
class Engine;
}

namespace app::window {

// Where the world is drawn, in GL pixels (origin bottom left).
struct WorldViewport {
  int x = 0, y = 0, width = 1, height = 1;
  float aspect = 16.0f / 9.0f;  // of the picture the camera shows (width / height)
  float scale = 1.0f;           // window pixels per reference-canvas pixel (for sizes on screen)
};

class WorldRenderer {
 public:
  WorldRenderer() = default;
  ~WorldRenderer() = default;
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool Init(std::ostream& errors);
  void Draw(engine::Engine& engine, const WorldViewport& viewport);
  // The draw calls (glDraw*) the last Draw() made.
  int DrawCalls() const { return drawCalls_; }

 private:
  gl::ShaderProgram sky_;
  gl::VertexBuffer empty_;  // the sky's corners come from gl_VertexID: no attributes
  int drawCalls_ = 0;
};

}  // namespace app::window
