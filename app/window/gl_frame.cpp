/*
 * Composes one window frame in the back buffer and reads it back as pixels. Draw() clears the
 * drawable, works out the canvas rectangle, and runs the world and UI renderers inside it; a
 * portrait drawable gets the turn-device screen alone. Draw() and DrawFloor() store the size they
 * drew at, and both read methods rely on it, so reading comes after drawing and before Present().
 */
#include "app/window/gl_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "app/window/gl/gl.h"

namespace app::window {

namespace {

// The corners come from the vertex number: 0 to 3 give (0,0), (1,0), (0,1), (1,1), which the
// scaling stretches to -1..1, a strip over the whole viewport.
const char* kFloorVertex = R"(#version 300 es
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kFloorFragment = R"(#version 300 es
precision mediump float;
out vec4 colour;
void main() { colour = vec4(0.44, 0.59, 0.77, 1.0); }
)";

}  // namespace

std::unique_ptr<GlFrame> GlFrame::Create(SDL_Window* window, std::ostream& warnings,
                                         std::string& why) {
  std::unique_ptr<gl::Context> context = gl::Context::Create(window, why);
  if (!context) return nullptr;
  // The frame takes the context before the shaders are built with it. As the first member
  // declared, the context is destroyed last, after the members whose destructors delete GL
  // objects.
  std::unique_ptr<GlFrame> frame(new GlFrame(std::move(context), warnings));
  std::ostringstream errors;
  if (!frame->floor_.Build("floor", kFloorVertex, kFloorFragment, errors) ||
      !frame->ui_.Init(errors) || !frame->world_.Init(errors)) {
    why = errors.str();
    while (!why.empty() && why.back() == '\n') why.pop_back();
    return nullptr;
  }
  frame->empty_.Create(/*indexed=*/false);
  return frame;
}

void GlFrame::Draw(engine::Engine& engine, const engine::LayoutSpace& box, std::string_view note) {
  width_ = box.windowWidth;
  height_ = box.windowHeight;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // The scissor box also cuts a clear, so a test left on could leave the bars uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox's bars
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  drawCalls_ = 0;
  if (ShowsTurnDevice(width_, height_)) {
    ui_.DrawTurnDevice(width_, height_);
    drawCalls_ = ui_.DrawCalls();
    return;
  }
  // The canvas in GL pixels (origin bottom left), whole pixels covering it.
  const engine::Rect c = box.ToWindow(box.Canvas());
  // Edges round outward. With y 10.4, height 100.2 and a drawable 120 high, top is 10 and bottom
  // 111, so the GL viewport starts at 120 - 111 = 9 and is 101 high.
  const int x0 = std::clamp(static_cast<int>(std::floor(c.x)), 0, width_);
  const int x1 = std::clamp(static_cast<int>(std::ceil(c.x + c.w)), 0, width_);
  const int top = std::clamp(static_cast<int>(std::floor(c.y)), 0, height_);
  const int bottom = std::clamp(static_cast<int>(std::ceil(c.y + c.h)), 0, height_);
  WorldViewport view;
  view.x = x0;
  view.y = height_ - bottom;
  view.width = std::max(1, x1 - x0);
  view.height = std::max(1, bottom - top);
  // Taken from the reference size, so rounding to whole pixels does not change it.
  view.aspect = box.refWidth / box.refHeight;
  view.scale = box.scale;
  glViewport(view.x, view.y, view.width, view.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.x, view.y, view.width, view.height);
  world_.Draw(engine, view);
  // The UI covers the whole drawable in window pixels, cut to the canvas.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.x, view.y, view.width, view.height);
  ui_.Draw(engine, box, width_, height_, note);
  glDisable(GL_SCISSOR_TEST);
  drawCalls_ = world_.DrawCalls() + ui_.DrawCalls();
}

void GlFrame::DrawFloor() {
  int w = 1, h = 1;
  DrawableSize(w, h);
  width_ = w;
  height_ = h;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  floor_.Use();
  // The quad needs no vertex data; an array object with no attributes enabled keeps earlier
  // layouts out of the draw.
  empty_.Bind();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  drawCalls_ = 1;
}

bool GlFrame::Read(engine::Texture& picture) {
  const int w = width_, h = height_;
  if (w <= 0 || h <= 0) return false;
  picture.width = w;
  picture.height = h;
  picture.rgba.resize(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL's rows start at the bottom; a picture's at the top.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<std::uint8_t> swap(row);
  // Rows are swapped in pairs from the outside in; with a height of 5, row 2 is already in place.
  for (int y = 0; y < h / 2; ++y) {
    std::uint8_t* a = picture.rgba.data() + static_cast<size_t>(y) * row;
    std::uint8_t* b = picture.rgba.data() + static_cast<size_t>(h - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return true;
}

bool GlFrame::ReadPixel(int x, int y, std::uint8_t rgba[4]) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Window row 0 is the top one, which is GL row height_ - 1.
  glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace app::window
