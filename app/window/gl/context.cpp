/*
 * Asks SDL for an OpenGL ES 3.0 context on an existing window, checks what the driver really gave,
 * and releases it on destruction. The attributes are recorded in SDL first and take effect when
 * the window and context are made. Create() then hands back an owning object or a reason for
 * failing.
 */
#include "app/window/gl/context.h"

#include "app/window/gl/driver_pin.h"
#include "app/window/gl/gl.h"

namespace app::window::gl {

void Context::RequestAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::unique_ptr<Context> Context::Create(SDL_Window* window, std::string& why) {
  if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
    why = "the window was not made for OpenGL";
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    why = SDL_GetError();
    return nullptr;
  }
  PinLoadedLibrariesUnderLeakChecker();
  // From here the object owns the context, so the early return of the version check also deletes
  // it.
  std::unique_ptr<Context> c(new Context(window, context));
  // Stays 0 if the driver does not know this query, which the check below then treats as too old.
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  c->description_ = std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
  // An ES context says "OpenGL ES" first; anything else is not what the shaders are written for.
  if (major < 3 || !version || std::string(version).rfind("OpenGL ES", 0) != 0) {
    why = "no OpenGL ES 3.0 context (the driver gave " + c->description_ + ")";
    return nullptr;
  }
  // Frames are paced by the game's own clock, not by the display's refresh.
  SDL_GL_SetSwapInterval(0);
  return c;
}

Context::~Context() {
  // The context is released before it is deleted. This uses the window, which must therefore
  // outlive the object.
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
}

void Context::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace app::window::gl
