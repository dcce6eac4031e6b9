#include "app/window/world_renderer.h"

#include "app/window/gl/gl.h"

namespace app::window {

namespace {

// A full-screen triangle pair from gl_VertexID, coloured from the horizon up.
const char* kSkyVertex = R"(#version 300 es
out float height;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  height = corner.y;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float height;
out vec4 colour;
void main() {
  vec3 horizon = vec3(0.78, 0.85, 0.92);
  vec3 zenith = vec3(0.30, 0.50, 0.78);
  colour = vec4(mix(horizon, zenith, smoothstep(0.0, 1.0, height)), 1.0);
}
)";

}  // namespace

bool WorldRenderer::Init(std::ostream& errors) {
  empty_.Create(/*indexed=*/false);
  return sky_.Build("sky", kSkyVertex, kSkyFragment, errors);
}

void WorldRenderer::Draw(engine::Engine&, const WorldViewport&) {
  drawCalls_ = 0;
  if (!sky_.Ready()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  sky_.Use();
  empty_.Bind();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++drawCalls_;
}

}  // namespace app::window
