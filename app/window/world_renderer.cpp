#include "app/window/world_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "app/render/view_blocking.h"
#include "app/render/view_frustum.h"
#include "app/window/gl/gl.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/scene_object.h"

namespace app::window {

namespace {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// The light of the world: a warm sun high in the south-west, a blue sky and a brown ground
// bouncing light up, and the horizon's haze that distance fades into.
const Vec3 kSun = glm::normalize(Vec3(-0.45f, 0.8f, -0.35f));
const Vec3 kSunColour(0.78f, 0.72f, 0.6f);
const Vec3 kSkyAmbient(0.5f, 0.56f, 0.66f);
const Vec3 kGroundAmbient(0.3f, 0.27f, 0.22f);
const Vec3 kHorizon(0.8f, 0.86f, 0.92f);
const Vec3 kZenith(0.3f, 0.5f, 0.8f);
constexpr float kFogStart = 30.0f, kFogEnd = 150.0f;
// Health bars: metres across and high, over the character's head.
constexpr float kBarWidth = 0.8f, kBarHeight = 0.09f;
// People shorter than this on the screen, in pixels, are drawn with their far model.
constexpr float kFarPixels = 64.0f;

// The sky from the horizon up (below it the sky is the horizon's colour, which the picture is
// cleared to): a band across the screen at the far plane, in kSkyRows rows whose corners carry
// the gradient's colour. Between them the colour is interpolated, a fraction of a level from the
// curve; the pixels only pass it on (a curve worked out at every pixel cost a software
// rasterizer several times more than the rest of the sky).
constexpr int kSkyRows = 16;
const char* kSkyVertex = R"(#version 300 es
out vec3 tint;
uniform float horizon;  // where the horizon lies on the screen, -1 bottom .. 1 top
uniform float rows;
uniform vec3 horizonColour;
uniform vec3 zenithColour;
void main() {
  float x = float(gl_VertexID & 1), row = float(gl_VertexID >> 1);
  float y = mix(horizon, 1.0, row / rows);
  float height = (y - horizon) / max(0.2, 1.0 - horizon);
  tint = mix(horizonColour, zenithColour, smoothstep(0.0, 1.0, height));
  gl_Position = vec4(x * 2.0 - 1.0, y, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 tint;
out vec4 colour;
void main() { colour = vec4(tint, 1.0); }
)";

// Every model: skinned by its bone, coloured from the palette by its slot and shade, and lit
// here, once a vertex: the faces are flat, so a vertex's light is its face's, and the pixels
// (the cost on a software rasterizer) only pass the colour on.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 boneSlotShade;
uniform mat4 viewProjection;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 bones[16];
uniform vec4 palette[4];
uniform vec3 sun;
uniform vec3 sunColour;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 eye;
uniform vec3 fogColour;
uniform vec2 fog;
uniform float flash;
uniform float unlit;
uniform float alpha;
out vec4 tint;
void main() {
  int bone = int(boneSlotShade.x + 0.5);
  int slot = int(boneSlotShade.y + 0.5);
  vec4 world = model * (bones[bone] * vec4(position, 1.0));
  vec3 n = normalize(normalMatrix * (mat3(bones[bone]) * normal));
  vec4 c = palette[slot];
  vec3 base = c.rgb * boneSlotShade.z;
  vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = base * (ambient + sunColour * max(dot(n, sun), 0.0));
  lit = mix(lit, base, unlit);
  lit = mix(lit, vec3(1.0, 0.96, 0.9), flash);
  float haze = smoothstep(fog.x, fog.y, distance(world.xyz, eye));
  tint = vec4(mix(lit, fogColour, haze * (1.0 - unlit)), c.a * alpha);
  gl_Position = viewProjection * world;
}
)";

const char* kLitFragment = R"(precision mediump float;
in vec4 tint;
out vec4 colour;
void main() {
#ifdef SEE_THROUGH
  // One pixel in four is kept: the thing stays in view and what is behind it shows. Only this
  // program may leave pixels out, so every other draw keeps the early depth test.
  ivec2 p = ivec2(gl_FragCoord.xy);
  if (((p.x | p.y) & 1) != 0) discard;
#endif
  colour = tint;
}
)";

const char* kTintedVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 tint;
uniform mat4 viewProjection;
out vec4 colour0;
void main() {
  colour0 = tint;
  gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* kTintedFragment = R"(#version 300 es
precision mediump float;
in vec4 colour0;
out vec4 colour;
void main() { colour = colour0; }
)";

void SetVec3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }

const std::array<Mat4, render::kMaxBones>& Identities() {
  static const std::array<Mat4, render::kMaxBones> ones = [] {
    std::array<Mat4, render::kMaxBones> m;
    m.fill(Mat4(1.0f));
    return m;
  }();
  return ones;
}

}  // namespace

WorldRenderer::WorldRenderer() {
  models_.reserve(32);
  order_.reserve(128);
  leftOut_.reserve(128);
  tinted_vertices_.reserve(8192);
}

WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::Init(std::ostream& errors) {
  empty_.Create(/*indexed=*/false);
  tintedBuffer_.Create(/*indexed=*/false);
  ready_ = sky_.Build("sky", kSkyVertex, kSkyFragment, errors) &&
           lit_[kSolid].Build("world", kLitVertex,
                              (std::string("#version 300 es\n") + kLitFragment).c_str(), errors) &&
           lit_[kScreen].Build(
               "world seen through", kLitVertex,
               (std::string("#version 300 es\n#define SEE_THROUGH 1\n") + kLitFragment).c_str(),
               errors) &&
           tinted_.Build("blended", kTintedVertex, kTintedFragment, errors);
  if (!ready_) return sky_.Ready();
  for (int i = 0; i < 2; ++i) {
    const gl::ShaderProgram& p = lit_[i];
    lit_at_[i] = {p.Uniform("viewProjection"), p.Uniform("model"),
                  p.Uniform("normalMatrix"),   p.Uniform("bones"),
                  p.Uniform("palette"),        p.Uniform("sun"),
                  p.Uniform("sunColour"),      p.Uniform("skyAmbient"),
                  p.Uniform("groundAmbient"),  p.Uniform("eye"),
                  p.Uniform("fogColour"),      p.Uniform("fog"),
                  p.Uniform("flash"),          p.Uniform("unlit"),
                  p.Uniform("alpha")};
  }
  tintedBuffer_.Attribute(0, 3, GL_FLOAT, false, sizeof(Tinted), 0);
  tintedBuffer_.Attribute(1, 4, GL_FLOAT, false, sizeof(Tinted), 3 * sizeof(float));
  return true;
}

const WorldRenderer::Model& WorldRenderer::ModelFor(const render::ModelKey& key) {
  for (const Model& m : models_) {
    if (m.key == key) return m;
  }
  // The first time a kind is seen: built and uploaded once, kept for the renderer's life.
  render::ModelMesh mesh = render::BuildModel(key);
  Model m;
  m.key = key;
  m.buffer = std::make_unique<gl::VertexBuffer>();
  m.buffer->Create(/*indexed=*/true);
  m.buffer->Upload(mesh.Vertices().data(), mesh.Vertices().size() * sizeof(render::ModelVertex));
  m.buffer->UploadIndices(mesh.Indices().data(), mesh.Indices().size() * sizeof(std::uint16_t));
  const GLsizei stride = sizeof(render::ModelVertex);
  m.buffer->Attribute(0, 3, GL_FLOAT, false, stride, offsetof(render::ModelVertex, position));
  m.buffer->Attribute(1, 3, GL_FLOAT, false, stride, offsetof(render::ModelVertex, normal));
  m.buffer->Attribute(2, 3, GL_FLOAT, false, stride, offsetof(render::ModelVertex, bone));
  m.count = static_cast<int>(mesh.Indices().size());
  m.min = mesh.Min();
  m.max = mesh.Max();
  models_.push_back(std::move(m));
  return models_.back();
}

void WorldRenderer::Draw(engine::Engine& engine, const WorldViewport& viewport) {
  drawCalls_ = 0;
  triangles_ = 0;
  if (!sky_.Ready()) return;
  const engine::Camera* camera = render::ActiveCamera(engine);
  const double now = engine.GetClock().Time();
  const float dt = lastTime_ < 0 ? 0.0f : static_cast<float>(std::max(0.0, now - lastTime_));
  lastTime_ = now;
  if (!camera || !ready_) {
    render::ViewCamera none;
    DrawSky(none);
    return;
  }
  const auto* effects = camera->Object().Get<engine::ViewEffects>();
  const float shake = effects ? effects->shake : 0.0f;
  const render::ViewCamera view =
      render::ViewCamera::Of(*camera, viewport.aspect, shake, static_cast<float>(now));
  list_.Build(engine, dt);
  viewportHeight_ = static_cast<float>(viewport.height);

  // The sky first: what is drawn over it would cost as much again if it were drawn behind them
  // with the depth test, which a software rasterizer runs on every pixel of the screen.
  DrawSky(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Every model's faces wind counter-clockwise seen from outside (the model builder's tests
  // check it): the faces turned away are dropped before they are set up and rasterised.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  DrawModels(view, /*glows=*/false);
  // The solid world goes to be drawn now: a software rasterizer fills its pixels on its own
  // threads while this one sends the blended parts and the UI, instead of doing both one after
  // the other at the present (a GPU takes the flush as a hint).
  glFlush();
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  DrawBlended(view);
  DrawModels(view, /*glows=*/true);
  DrawBars(view);
  if (effects && effects->edgeFlash > 0.01f) DrawEdge(effects->edgeFlash, effects->edgeColor);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void WorldRenderer::DrawSky(const render::ViewCamera& view) {
  // The horizon's height on the screen: a far point straight ahead on the level.
  float horizon = -1.0f;
  Vec3 ahead(view.forward.x, 0.0f, view.forward.z);
  if (glm::length(ahead) > 1e-3f) {
    glm::vec4 c =
        view.projection * view.view * glm::vec4(view.eye + glm::normalize(ahead) * 1000.0f, 1.0f);
    if (c.w > 0.0f) horizon = std::clamp(c.y / c.w, -1.0f, 0.95f);
  }
  // Below the horizon the gradient is the horizon's colour: a clear, the cheapest way to fill.
  glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky_.Use();
  glUniform1f(sky_.Uniform("horizon"), horizon);
  glUniform1f(sky_.Uniform("rows"), static_cast<float>(kSkyRows));
  SetVec3(sky_.Uniform("horizonColour"), kHorizon);
  SetVec3(sky_.Uniform("zenithColour"), kZenith);
  empty_.Bind();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kSkyRows + 1));
  ++drawCalls_;
  triangles_ += 2 * kSkyRows;
}

void WorldRenderer::UseLit(int program, const render::ViewCamera& view, bool unlit) {
  lit_[program].Use();
  const LitUniforms& at = lit_at_[program];
  const Mat4 vp = view.projection * view.view;
  glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
  SetVec3(at.sun, kSun);
  SetVec3(at.sunColour, kSunColour);
  SetVec3(at.skyAmbient, kSkyAmbient);
  SetVec3(at.groundAmbient, kGroundAmbient);
  SetVec3(at.eye, view.eye);
  SetVec3(at.fogColour, kHorizon);
  glUniform2f(at.fog, kFogStart, kFogEnd);
  glUniform1f(at.unlit, unlit ? 1.0f : 0.0f);
  glUniform1f(at.alpha, 1.0f);
  using_ = program;
}

void WorldRenderer::DrawModels(const render::ViewCamera& view, bool glows) {
  if (glows) {
    DrawGlows(view);
    return;
  }
  // Near to far, people first and the wide ground last, so that the depth test spares the
  // shading of what is hidden; what stands between the camera and the player goes last of all,
  // drawn as a screen by the program that may leave pixels out.
  order_.clear();
  const auto& items = list_.Items();
  leftOut_.assign(items.size(), false);  // keeps its room once warm
  const render::ViewFrustum frustum(view.projection * view.view);
  for (size_t i = 0; i < items.size(); ++i) {
    const render::DrawItem& item = items[i];
    if (!item.look || item.glow) continue;
    const Model& model = ModelFor(item.key);
    // A model wholly outside the view is not sent at all.
    if (!frustum.MayShow(item, model.min, model.max)) continue;
    // A thing the player stands in, or the camera is in, is left out; one between them is
    // drawn as a screen.
    const render::Blocking blocking =
        render::BlockingOf(item, model.min, model.max, list_, view.eye);
    if (blocking == render::Blocking::LeftOut) {
      leftOut_[i] = true;
      continue;
    }
    const bool hides = blocking == render::Blocking::SeeThrough;
    const Vec3 at = Vec3(item.model[3]);
    float key = glm::length(at - view.eye);
    if (item.key.kind == engine::ModelKind::Ground) key += 1e4f + item.look->size.x;
    if (hides) key += 1e6f;
    // A person a few dozen pixels tall: the far model, whose fewer sides no one can see.
    bool far = false;
    if (item.key.kind == engine::ModelKind::Humanoid) {
      const float ahead = glm::dot(at - view.eye, view.forward);
      const float tall = glm::length(Vec3(item.model[1])) * (model.max.y - model.min.y);
      far = ahead > 0.0f &&
            tall * view.projection[1][1] / ahead * 0.5f * viewportHeight_ < kFarPixels;
    }
    order_.push_back({key, static_cast<int>(i), hides, far});
  }
  std::sort(order_.begin(), order_.end(),
            [](const Order& a, const Order& b) { return a.key < b.key; });
  UseLit(kSolid, view, false);
  viewMirrors_ = glm::determinant(glm::mat3(view.view)) < 0.0f;
  for (const Order& o : order_) {
    const render::DrawItem& item = items[static_cast<size_t>(o.index)];
    if (o.seeThrough && using_ != kScreen) UseLit(kScreen, view, false);
    render::ModelKey key = item.key;
    key.far = o.far;
    DrawModel(ModelFor(key), item, item.look->palette, std::clamp(item.flash * 3.0f, 0.0f, 0.7f));
  }
}

void WorldRenderer::DrawGlows(const render::ViewCamera& view) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // light adds up
  glDepthMask(GL_FALSE);
  bool started = false;
  const float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(lastTime_) * 5.0f);
  for (const render::DrawItem& item : list_.Items()) {
    const bool key = item.key.kind == engine::ModelKind::Key;
    if (!item.look || !(item.glow || key)) continue;
    if (!started) UseLit(kSolid, view, /*unlit=*/true);
    started = true;
    // A glow, and the halo about the key: a soft light in the model's colours.
    render::ModelKey glow;
    glow.kind = engine::ModelKind::Glow;
    engine::Palette palette = item.look->palette;
    if (key) {
      palette.primary = item.look->palette.accent;
      palette.primary.a = 0.35f * pulse;
    }
    glUniform1f(lit_at_[kSolid].alpha, item.glow ? pulse : 1.0f);
    render::DrawItem halo = item;
    if (key) halo.model = item.model * glm::scale(Mat4(1.0f), Vec3(2.2f));
    DrawModel(ModelFor(glow), halo, palette, 0.0f);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::DrawModel(const Model& model, const render::DrawItem& item,
                              const engine::Palette& palette, float flash) {
  const LitUniforms& lit = lit_at_[using_];
  glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(item.model));
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  const auto& bones = item.bones >= 0 ? list_.Bones(item) : Identities();
  glUniformMatrix4fv(lit.bones, render::kMaxBones, GL_FALSE, glm::value_ptr(bones[0]));
  const Color slots[4] = {palette.primary, palette.secondary, palette.accent, palette.skin};
  glUniform4fv(lit.palette, 4, &slots[0].r);
  glUniform1f(lit.flash, flash);
  // The world's axes are left-handed and the eye's right-handed, so the view mirrors and a face
  // wound counter-clockwise from outside shows clockwise; a mirroring placement turns it back.
  const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
  glFrontFace(mirrored == viewMirrors_ ? GL_CCW : GL_CW);
  model.buffer->Bind();
  glDrawElements(GL_TRIANGLES, model.count, GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  triangles_ += model.count / 3;
}

void WorldRenderer::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& k) {
  for (const Vec3& p : {a, b, c, a, c, d}) {
    tinted_vertices_.push_back({p.x, p.y, p.z, k.r, k.g, k.b, k.a});
  }
}

void WorldRenderer::AddDisc(Vec3 centre, Vec3 across, Vec3 along, float alpha) {
  // A soft patch: dark in the middle, fading to nothing at the rim.
  constexpr int kSides = 14;
  constexpr float kTau = 6.28318530718f;
  const Tinted middle{centre.x, centre.y, centre.z, 0.02f, 0.03f, 0.02f, alpha};
  for (int i = 0; i < kSides; ++i) {
    float t0 = kTau * static_cast<float>(i) / kSides,
          t1 = kTau * static_cast<float>(i + 1) / kSides;
    Vec3 p0 = centre + across * std::cos(t0) + along * std::sin(t0);
    Vec3 p1 = centre + across * std::cos(t1) + along * std::sin(t1);
    tinted_vertices_.push_back(middle);
    tinted_vertices_.push_back({p0.x, p0.y, p0.z, 0.02f, 0.03f, 0.02f, 0.0f});
    tinted_vertices_.push_back({p1.x, p1.y, p1.z, 0.02f, 0.03f, 0.02f, 0.0f});
  }
}

void WorldRenderer::FlushTinted(bool depthTest) {
  if (tinted_vertices_.empty()) return;
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  tinted_.Use();
  tintedBuffer_.Upload(tinted_vertices_.data(), tinted_vertices_.size() * sizeof(Tinted));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tinted_vertices_.size()));
  ++drawCalls_;
  triangles_ += static_cast<int>(tinted_vertices_.size() / 3);
  tinted_vertices_.clear();
}

void WorldRenderer::DrawBlended(const render::ViewCamera& view) {
  tinted_.Use();
  const Mat4 vp = view.projection * view.view;
  glUniformMatrix4fv(tinted_.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
  tinted_vertices_.clear();
  for (const render::Shadow& s : list_.Shadows()) {
    // A thing left out of the picture (a tree the player stands in) casts no patch about its feet.
    const auto at = static_cast<size_t>(s.item);
    if (s.item >= 0 && at < leftOut_.size() && leftOut_[at]) continue;
    AddDisc(s.centre, s.across, s.along, 0.5f);
  }
  // The weapon trail as its mesh: its own vertex colours, times its material's tint.
  for (const engine::SceneObject* o : list_.Meshes()) {
    const auto* holder = o->Get<engine::MeshHolder>();
    const engine::Mesh& mesh = *holder->mesh;
    const auto& verts = mesh.Vertices();
    const auto& colours = mesh.Colors();
    const auto& tris = mesh.Triangles();
    Color tint{1, 1, 1, 1};
    if (const auto* r = o->Get<engine::MeshRenderer>()) {
      if (auto m = r->SharedMaterial()) tint = m->color;
    }
    const Mat4 world = o->WorldMatrix();
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      for (int k = 0; k < 3; ++k) {
        const size_t i = static_cast<size_t>(tris[t + k]);
        if (i >= verts.size()) continue;
        const Vec3 p = Vec3(world * glm::vec4(verts[i], 1.0f));
        const Color c = i < colours.size() ? colours[i] : Color{1, 1, 1, 1};
        tinted_vertices_.push_back(
            {p.x, p.y, p.z, c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
      }
    }
  }
  // Sparks of a blocked blow: a burst of small bright stars at the blade.
  for (const render::DrawItem& item : list_.Items()) {
    if (item.sparks <= 0.0f) continue;
    const float a = std::clamp(item.sparks * 4.0f, 0.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
      const float t = static_cast<float>(i) * 1.047f + static_cast<float>(lastTime_) * 9.0f;
      const Vec3 at = item.sparkAt + view.right * (0.25f * std::cos(t)) +
                      view.up * (0.25f * std::sin(t * 1.3f));
      const Vec3 r = view.right * 0.05f, u = view.up * 0.05f;
      AddQuad(at - r - u, at + r - u, at + r + u, at - r + u, Color{1.0f, 0.85f, 0.35f, a});
    }
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);  // shadows lie on the ground without fighting it
  FlushTinted(/*depthTest=*/true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldRenderer::DrawBars(const render::ViewCamera& view) {
  if (list_.Bars().empty()) return;
  tinted_.Use();
  const Mat4 vp = view.projection * view.view;
  glUniformMatrix4fv(tinted_.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
  const Vec3 r = view.right * (kBarWidth * 0.5f), u = view.up * (kBarHeight * 0.5f);
  const Vec3 br = r + view.right * 0.025f, bu = u + view.up * 0.025f;  // the dark rim
  for (const render::HealthBar& bar : list_.Bars()) {
    const Vec3 c = bar.top;
    AddQuad(c - br - bu, c + br - bu, c + br + bu, c - br + bu, Color{0.08f, 0.08f, 0.08f, 0.8f});
    const Vec3 left = c - r;
    const Vec3 right = left + view.right * (kBarWidth * bar.fraction);
    AddQuad(left - u, right - u, right + u, left + u, Color{0.9f, 0.25f, 0.2f, 1});
  }
  FlushTinted(/*depthTest=*/false);
}

void WorldRenderer::DrawEdge(float strength, const Color& colour) {
  // The red edge of a hit: strongest at the screen's border, clear from the middle out to
  // kEdgeFrom of the way there. Square rings whose corners carry the fade's strength, so that the
  // clear middle is not drawn at all and the pixels only pass the colour on.
  constexpr float kEdgeFrom = 0.55f;
  constexpr int kRings = 12;
  const float most = std::clamp(strength, 0.0f, 1.0f) * 0.75f;
  const auto fade = [&](float e) {
    const float t = std::clamp((e - kEdgeFrom) / (1.0f - kEdgeFrom), 0.0f, 1.0f);
    return Color{colour.r, colour.g, colour.b, most * t * t * (3.0f - 2.0f * t)};
  };
  tinted_vertices_.clear();
  for (int ring = 0; ring < kRings; ++ring) {
    const float e0 = kEdgeFrom + (1.0f - kEdgeFrom) * static_cast<float>(ring) / kRings;
    const float e1 = kEdgeFrom + (1.0f - kEdgeFrom) * static_cast<float>(ring + 1) / kRings;
    const Color c0 = fade(e0), c1 = fade(e1);
    // The four sides of the ring, each from the inner square to the outer.
    const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int side = 0; side < 4; ++side) {
      const int next = (side + 1) % 4;
      const Vec3 a(sx[side] * e0, sy[side] * e0, 0), b(sx[next] * e0, sy[next] * e0, 0);
      const Vec3 c(sx[next] * e1, sy[next] * e1, 0), d(sx[side] * e1, sy[side] * e1, 0);
      for (const auto& [p, k] : {std::pair{a, c0}, {b, c0}, {c, c1}, {a, c0}, {c, c1}, {d, c1}}) {
        tinted_vertices_.push_back({p.x, p.y, p.z, k.r, k.g, k.b, k.a});
      }
    }
  }
  tinted_.Use();
  const Mat4 screen(1.0f);  // the corners are already where they show
  glUniformMatrix4fv(tinted_.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(screen));
  FlushTinted(/*depthTest=*/false);
}

}  // namespace app::window
