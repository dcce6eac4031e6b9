#pragma once
// The world of the active scene drawn with OpenGL ES 3.0, as the first part of the window's one
// GL pass: clear -> WorldRenderer::Draw -> the UI pass -> swap.
//
// The contract with the window (game_window.cpp):
// - Init() once, with the window's GL ES 3.0 context current. False (after one line on `errors`)
//   when it cannot draw; the window then shows the sky colour where the world would be.
// - Draw() once a frame. Before it the window has bound the default framebuffer, set glViewport
//   and glScissor (scissor test on) to `viewport`, and cleared colour and depth there. The world
//   draws only inside it, through the scene's active camera (app::render::ActiveCamera: a
//   cut-scene camera over the main one), with `viewport.aspect` as the picture's width / height.
// - Draw() may leave any GL state changed except the framebuffer binding, the viewport and the
//   scissor box: the UI pass sets every state it relies on.
// - A warm Draw() allocates nothing (buffers and lists are kept and reused).
// - It only reads the scene: no object, component or trace line changes because it drew.
//
// What it draws: a sky graded up from the horizon (drawn first, from the horizon up, over the
// horizon's colour); each object of the draw list
// (app/render/draw_list.h) as its kind's model, uploaded once and drawn with its own placement,
// palette and bone matrices, lit by a sun and the sky and fading into the horizon's haze with
// distance; soft shadows under characters and props; the weapon trail's mesh and the sparks of a
// blocked blow, blended; glows; a thing standing between the camera and the player drawn as a
// sparse screen of its pixels, so the player never disappears behind it, and a tree the player
// stands in (its shadow too) or a thing the camera is in left out (app/render/view_blocking.h);
// health bars facing the
// camera over the living; and the red edge of a hit taken (the camera's ViewEffects, whose shake
// also moves the eye).

#include <memory>
#include <ostream>
#include <vector>

#include "app/render/draw_list.h"
#include "app/render/model_builder.h"
#include "app/render/view.h"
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
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  bool Init(std::ostream& errors);
  void Draw(engine::Engine& engine, const WorldViewport& viewport);
  // The draw calls (glDraw*) the last Draw() made.
  int DrawCalls() const { return drawCalls_; }
  // The triangles the last Draw() submitted (models, blended parts, sky), before clipping.
  int Triangles() const { return triangles_; }
  // What the last Draw() drew, for tests.
  const render::DrawList& List() const { return list_; }

 private:
  struct Model {
    render::ModelKey key;
    std::unique_ptr<gl::VertexBuffer> buffer;
    int count = 0;
    engine::Vec3 min{0.0f}, max{0.0f};  // the mesh's box at rest
  };
  // A vertex of the blended, unlit parts (shadows, the trail, sparks, bars).
  struct Tinted {
    float x, y, z, r, g, b, a;
  };
  const Model& ModelFor(const render::ModelKey& key);
  // The two builds of the world program: solid, and leaving pixels out (seen through).
  static constexpr int kSolid = 0, kScreen = 1;
  struct Order {
    float key;
    int index;
    bool seeThrough;
    bool far;  // drawn as its kind's far model
  };
  void DrawSky(const render::ViewCamera& view);
  void UseLit(int program, const render::ViewCamera& view, bool unlit);
  void DrawModels(const render::ViewCamera& view, bool glows);
  void DrawGlows(const render::ViewCamera& view);
  void DrawModel(const Model& model, const render::DrawItem& item, const engine::Palette& palette,
                 float flash);
  void DrawBlended(const render::ViewCamera& view);
  void DrawBars(const render::ViewCamera& view);
  void DrawEdge(float strength, const engine::Color& colour);
  void FlushTinted(bool depthTest);
  void AddDisc(engine::Vec3 centre, engine::Vec3 across, engine::Vec3 along, float alpha);
  void AddQuad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d,
               const engine::Color& colour);

  // Where the world program's uniforms are, looked up once.
  struct LitUniforms {
    GLint viewProjection, model, normalMatrix, bones, palette, sun, sunColour, skyAmbient,
        groundAmbient, eye, fogColour, fog, flash, unlit, alpha;
  };

  gl::ShaderProgram sky_, tinted_;
  gl::ShaderProgram lit_[2];
  LitUniforms lit_at_[2]{};
  int using_ = kSolid;
  bool viewMirrors_ = false;     // the view matrix turns the winding over
  float viewportHeight_ = 1.0f;  // pixels
  std::vector<Order> order_;
  // Per item of the draw list, this frame: left out of the picture (its shadow too).
  std::vector<bool> leftOut_;
  gl::VertexBuffer empty_;  // the sky's corners come from gl_VertexID: no attributes
  gl::VertexBuffer tintedBuffer_;
  std::vector<Model> models_;
  std::vector<Tinted> tinted_vertices_;
  render::DrawList list_;
  double lastTime_ = -1.0;
  int drawCalls_ = 0;
  int triangles_ = 0;
  bool ready_ = false;
};

}  // namespace app::window
