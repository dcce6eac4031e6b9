#pragma once
// An OpenGL ES 3.0 context on an SDL window. Ask for it in two steps: RequestAttributes() before
// the window is made (the window's pixel format depends on them), then Create() on a window made
// with SDL_WINDOW_OPENGL. Without ES 3.0 (no driver, a context of another version) Create() gives
// null and says why, and the window draws with its 2D painter instead.

#include <SDL.h>

#include <memory>
#include <string>

namespace app::window::gl {

class Context {
 public:
  // ES 3.0, a 24-bit depth buffer and an 8-bit stencil, double-buffered.
  static void RequestAttributes();
  // Null, with the reason in `why`, when no ES 3.0 context can be had on `window`.
  static std::unique_ptr<Context> Create(SDL_Window* window, std::string& why);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The drawable's size in pixels (larger than the window's points on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void Swap() { SDL_GL_SwapWindow(window_); }
  // "OpenGL ES 3.0 Mesa ... (llvmpipe ...)": what the driver calls itself.
  const std::string& Description() const { return description_; }

 private:
  Context(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  SDL_Window* window_;
  SDL_GLContext context_;
  std::string description_;
};

}  // namespace app::window::gl
