// The GL helpers on a real ES 3.0 context (llvmpipe under the virtual display): a shader that
// does not compile says which program and stage, and a texture and a vertex buffer hold what was
// uploaded.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/window/gl/context.h"
#include "app/window/gl/shader_program.h"
#include "app/window/gl/texture.h"
#include "app/window/gl/vertex_buffer.h"

namespace app::window::gl {
namespace {

// Each test gets a hidden 64 x 64 window and a GL context of its own, both torn down afterwards,
// so no GL state carries over from one test to the next. The drawing test takes the whole path:
// build a program, fill the buffers, draw, and read a pixel back.
class GlHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL applies GL attributes when it creates the window, so this has to come first.
    Context::RequestAttributes();
    window_ = SDL_CreateWindow("gl", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window_) << SDL_GetError();
    std::string why;
    context_ = Context::Create(window_, why);
    ASSERT_TRUE(context_) << why;
  }
  void TearDown() override {
    // The context goes before the window it was made on. TearDown also runs when an assertion in
    // SetUp fails, so either may be null here.
    context_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Context> context_;
};

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 at;
void main() { gl_Position = vec4(at, 0.0, 1.0); }
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 tint;
out vec4 colour;
void main() { colour = tint; }
)";

TEST_F(GlHelpersTest, TheContextIsOpenGlEsThree) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(context_->Description().rfind("OpenGL ES 3", 0), 0u) << context_->Description();
}

TEST_F(GlHelpersTest, AShaderThatDoesNotCompileNamesItsProgramAndStage) {
  std::ostringstream errors;
  ShaderProgram p;
  EXPECT_FALSE(p.Build("broken", kVertex, "#version 300 es\nthis is not a shader", errors));
  EXPECT_FALSE(p.Ready());
  EXPECT_NE(errors.str().find("shader broken: the fragment shader does not compile"),
            std::string::npos)
      << errors.str();
  p.Use();  // a program that is not ready does nothing
  // GL silently ignores a uniform set at location -1.
  EXPECT_EQ(p.Uniform("tint"), -1);
}

TEST_F(GlHelpersTest, AProgramDrawsWhatItsBufferHolds) {
  std::ostringstream errors;
  ShaderProgram p;
  ASSERT_TRUE(p.Build("flat", kVertex, kFragment, errors)) << errors.str();
  VertexBuffer quad;
  quad.Create(/*indexed=*/true);
  // The corners span clip space, and the two triangles share the diagonal 0-2, so together they
  // cover the whole viewport, including the pixel read back.
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
  const unsigned short order[] = {0, 1, 2, 0, 2, 3};
  quad.Upload(corners, sizeof corners);
  quad.UploadIndices(order, sizeof order);
  quad.Attribute(0, 2, GL_FLOAT, false, 2 * sizeof(float), 0);
  glViewport(0, 0, 64, 64);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  p.Use();
  // glUniform4f writes to the program in use, so Use comes first.
  glUniform4f(p.Uniform("tint"), 1.0f, 0.5f, 0.0f, 1.0f);
  quad.Bind();
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  unsigned char px[4] = {};
  glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  EXPECT_EQ(px[0], 255);
  // 0.5 * 255 is 127.5, which may round either way.
  EXPECT_NEAR(px[1], 128, 1);
  EXPECT_EQ(px[2], 0);
}

TEST_F(GlHelpersTest, ATextureRefusesASizeTheContextCannotHold) {
  Texture t;
  EXPECT_FALSE(t.Create(0, 4, Texture::Format::Alpha, nullptr));
  // 1 << 20 is 1,048,576 texels wide.
  EXPECT_FALSE(t.Create(1 << 20, 4, Texture::Format::Alpha, nullptr));
  // Four bytes for each of 2 x 2 texels: the first is opaque red, the other 12 bytes are zero.
  const unsigned char pixels[4 * 2 * 2] = {255, 0, 0, 255};
  EXPECT_TRUE(t.Create(2, 2, Texture::Format::Rgba, pixels));
  EXPECT_EQ(t.Width(), 2);
  t.Update(1, 1, 1, 1, pixels);
}

}  // namespace
}  // namespace app::window::gl
