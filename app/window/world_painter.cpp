#include "app/window/world_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/model_look.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"

namespace app::window {

namespace {

using engine::Vec2;
using engine::Vec3;

// How each thing in the world is coloured: by the look the scene data gives it (its palette's
// main colour); trigger volumes faintly, anything else plain grey.
engine::Color RoleColor(const engine::SceneObject& o, bool trigger) {
  if (const auto* look = o.Get<engine::ModelLook>()) return look->palette.primary;
  if (trigger) return {0.8f, 0.9f, 1.0f, 0.07f};
  return {0.55f, 0.56f, 0.58f, 1.0f};
}

// Unit length, so its dot product with a face normal is the cosine of the angle between them.
const Vec3 kLight = glm::normalize(Vec3(0.35f, 1.0f, 0.25f));

SDL_FPoint ToWindow(const engine::Letterbox& box, Vec2 reference) {
  Vec2 w = box.ToWindow(reference);
  return SDL_FPoint{w.x, w.y};
}

// Keeps the part of a camera-space polygon ahead of the near plane.
int ClipNear(const Vec3* in, int n, Vec3* out) {
  // Walks the edges a to b, wrapping at the end, and keeps the points ahead plus one new point
  // where an edge crosses the plane. A convex polygon gains at most one point, so four corners
  // give five at most, and none when all lie behind.
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3& a = in[i];
    const Vec3& b = in[(i + 1) % n];
    const bool aIn = a.z >= View::kNear, bIn = b.z >= View::kNear;
    if (aIn) out[m++] = a;
    if (aIn != bIn) {
      // The ends lie on different sides, so the divisor cannot be zero. With a.z = 0.3 and b.z =
      // -0.1, t = -0.2 / -0.4 = 0.5, the midpoint, whose depth is 0.1.
      float t = (View::kNear - a.z) / (b.z - a.z);
      out[m++] = a + (b - a) * t;
    }
  }
  return m;
}

}  // namespace

View View::Of(const engine::Camera& camera) {
  // The world renderer's camera on the reference canvas: its place, its axes and its perspective,
  // whose scale says how far off the axis a point at depth 1 reaches the canvas's edge.
  const render::ViewCamera seen =
      render::ViewCamera::Of(camera, engine::kReferenceWidth / engine::kReferenceHeight);
  View v;
  v.eye = seen.eye;
  v.right = seen.right;
  v.up = seen.up;
  v.forward = seen.forward;
  v.halfWidth = 1.0f / seen.projection[0][0];
  v.halfHeight = 1.0f / seen.projection[1][1];
  return v;
}

Vec3 View::ToCamera(Vec3 world) const {
  Vec3 d = world - eye;
  return {glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward)};
}

// Needs c.z above zero, which the callers ensure by clipping, clamping or skipping. With halfWidth
// 1, the point (1, 0, 2) gives nx = 0.5 and lands at three quarters of the width and half the
// height. The result may lie outside the canvas.
Vec2 View::Project(Vec3 c) const {
  float nx = c.x / (c.z * halfWidth), ny = c.y / (c.z * halfHeight);
  return {(nx + 1.0f) * 0.5f * engine::kReferenceWidth,
          (ny + 1.0f) * 0.5f * engine::kReferenceHeight};
}

void WorldPainter::AddBox(const View& view, Vec3 min, Vec3 max, const engine::Color& color,
                          const engine::Letterbox& box) {
  // The six faces: outward normal and four corners, counter-clockwise seen from outside.
  const Vec3 c[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z},
                     {min.x, max.y, min.z}, {min.x, min.y, max.z}, {max.x, min.y, max.z},
                     {max.x, max.y, max.z}, {min.x, max.y, max.z}};
  // Row f and normals[f] describe the same face, so both tables must keep one order: row 1 holds
  // corners 4 to 7, all at max.z, and pairs with +z.
  static constexpr std::array<std::array<int, 4>, 6> kFaces = {
      {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}}};
  const Vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  const Vec3 centre = (min + max) * 0.5f;
  const Vec3 half = (max - min) * 0.5f;
  for (int f = 0; f < 6; ++f) {
    const Vec3& n = normals[f];
    Vec3 faceCentre = centre + n * half;
    // The test uses the direction to the eye rather than the view direction, as perspective
    // requires. From inside a box every face points away, so a camera standing in a zone draws
    // nothing of it.
    if (glm::dot(n, view.eye - faceCentre) <= 0.0f) continue;  // facing away
    Vec3 cam[4], clipped[8];
    for (int i = 0; i < 4; ++i) cam[i] = view.ToCamera(c[kFaces[f][i]]);
    int m = ClipNear(cam, 4, clipped);
    if (m < 3) continue;
    Face face;
    face.count = m;
    float depth = 0;
    for (int i = 0; i < m; ++i) {
      depth += clipped[i].z;
      face.points[i] = ToWindow(box, view.Project(clipped[i]));
    }
    // The mean depth of the clipped corners is the face's single sort key: corners at 2, 2, 6 and
    // 6 give 4. Parts cut off behind the near plane do not count.
    face.depth = depth / static_cast<float>(m);
    // Half the light is ambient, so faces turned from kLight still show at 0.5, while a top face
    // reaches about 0.96. Alpha is left unshaded.
    float light = 0.5f + 0.5f * std::max(0.0f, glm::dot(n, kLight));
    face.color = ToSdl(color.r * light, color.g * light, color.b * light, color.a);
    faces_.push_back(face);
  }
}

void WorldPainter::Draw(engine::Engine& engine, const engine::Letterbox& box) {
  faces_.clear();
  triangles_ = 0;
  const engine::Camera* camera = render::ActiveCamera(engine);
  if (!camera) return;
  const View view = View::Of(*camera);

  for (const engine::Collider* col : engine.Colliders()) {
    if (!col->InWorld()) continue;
    AddBox(view, col->WorldMin(), col->WorldMax(), RoleColor(col->Object(), col->isTrigger), box);
  }
  // Drawn things without a collider (glowing and rotating props, the bobbing arrow): a small box
  // where they stand, in their material's colour, brighter while they glow.
  objects_.clear();
  engine.ForEachObject([&](engine::SceneObject& o) {
    if (o.IsActive() && !o.Get<engine::Collider>() && !o.Get<engine::MeshHolder>() &&
        (o.Get<engine::Renderer>() || o.Get<engine::SpriteRenderer>())) {
      objects_.push_back(&o);
    }
  });
  for (engine::SceneObject* o : objects_) {
    engine::Color color{0.8f, 0.8f, 0.85f, 1.0f};
    if (auto* r = o->Get<engine::Renderer>(); r && r->Enabled()) {
      if (auto m = r->SharedMaterial()) {
        color = m->color;
        color.a = 1.0f;
        if (m->IsKeywordEnabled("_EMISSION")) {
          color = {std::min(1.0f, color.r * 0.5f + 0.6f), std::min(1.0f, color.g * 0.5f + 0.6f),
                   std::min(1.0f, color.b * 0.5f + 0.4f), 1.0f};
        }
      }
    } else if (!o->Get<engine::SpriteRenderer>()) {
      continue;
    }
    Vec3 s = glm::abs(o->LossyScale()) * 0.25f;
    s = glm::clamp(s, Vec3(0.05f), Vec3(2.0f));
    Vec3 p = o->Position();
    AddBox(view, p - s, p + s, color, box);
  }

  std::sort(faces_.begin(), faces_.end(),
            [](const Face& a, const Face& b) { return a.depth > b.depth; });
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const Face& f : faces_)
    shapes_.ConvexPolygon({f.points, static_cast<size_t>(f.count)}, f.color);

  DrawMeshes(engine, view, box);
  DrawHealth(engine, view, box);
}

void WorldPainter::DrawMeshes(engine::Engine& engine, const View& view,
                              const engine::Letterbox& box) {
  objects_.clear();
  engine.ForEachObject([&](engine::SceneObject& o) {
    if (o.IsActive() && o.Get<engine::MeshHolder>()) objects_.push_back(&o);
  });
  for (engine::SceneObject* o : objects_) {
    const auto* holder = o->Get<engine::MeshHolder>();
    const auto* renderer = o->Get<engine::MeshRenderer>();
    // A switched-off MeshRenderer hides the mesh, but a holder with no MeshRenderer is still
    // drawn, untinted.
    if (!holder || !holder->mesh || (renderer && !renderer->Enabled())) continue;
    const engine::Mesh& mesh = *holder->mesh;
    const auto& verts = mesh.Vertices();
    const auto& colors = mesh.Colors();
    const auto& tris = mesh.Triangles();
    if (verts.empty() || tris.size() < 3) continue;
    const engine::Mat4 world = o->WorldMatrix();
    engine::Color tint{1, 1, 1, 1};
    if (renderer) {
      if (auto m = renderer->SharedMaterial()) tint = m->color;
    }
    // Indices count from the start of this mesh's own vertices, so both lists start afresh for
    // each mesh.
    vertices_.clear();
    indices_.clear();
    bool anyBehind = false;
    for (size_t i = 0; i < verts.size(); ++i) {
      Vec3 w = Vec3(world * glm::vec4(verts[i], 1.0f));
      Vec3 c = view.ToCamera(w);
      if (c.z < View::kNear) {
        anyBehind = true;
        // Keeps Project from dividing by zero or a negative depth. The vertex must keep its slot
        // so that later indices still fit; triangles using it are dropped below.
        c.z = View::kNear;
      }
      // A colour list shorter than the vertex list leaves the remaining vertices white.
      engine::Color col = i < colors.size() ? colors[i] : engine::Color{1, 1, 1, 1};
      SDL_Vertex v;
      v.position = ToWindow(box, view.Project(c));
      v.color = ToSdl(col.r * tint.r, col.g * tint.g, col.b * tint.b, col.a * tint.a);
      v.tex_coord = SDL_FPoint{0, 0};
      vertices_.push_back(v);
    }
    // Triangles reaching behind the camera are left out rather than drawn inside out.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      // The depths are worked out again only when some vertex was behind, so a mesh wholly in
      // front skips this cost.
      if (anyBehind) {
        bool behind = false;
        for (int k = 0; k < 3; ++k) {
          Vec3 w = Vec3(world * glm::vec4(verts[static_cast<size_t>(tris[t + k])], 1.0f));
          behind = behind || view.ToCamera(w).z < View::kNear;
        }
        if (behind) continue;
      }
      indices_.insert(indices_.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    if (indices_.empty()) continue;
    triangles_ += indices_.size() / 3;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }
}

void WorldPainter::DrawHealth(engine::Engine& engine, const View& view,
                              const engine::Letterbox& box) {
  // A bar over every living character, full at the health it started with.
  constexpr float kHeadroom = 0.2f;  // metres above the top of the character's box
  objects_.clear();
  engine.ForEachObject([&](engine::SceneObject& o) {
    if (o.IsActive() && o.Get<platform::MeleeCharacter>()) objects_.push_back(&o);
  });
  for (engine::SceneObject* o : objects_) {
    const auto* ch = o->Get<platform::MeleeCharacter>();
    if (!ch || !ch->Enabled() || !(ch->Health() > 0.0f)) continue;
    Vec3 top = o->Position() + Vec3(0, 2.0f, 0);
    if (const auto* col = o->Get<engine::Collider>(); col && col->InWorld()) {
      Vec3 mn = col->WorldMin(), mx = col->WorldMax();
      top = Vec3((mn.x + mx.x) * 0.5f, mx.y + kHeadroom, (mn.z + mx.z) * 0.5f);
    }
    Vec3 c = view.ToCamera(top);
    if (c.z < View::kNear) continue;
    Vec2 at = view.Project(c);
    const float w = 60.0f, h = 8.0f;  // reference pixels
    engine::Rect back{at.x - w * 0.5f, at.y, w, h};
    engine::Rect wr = box.ToWindow(back);
    SDL_FRect r{wr.x, wr.y, wr.w, wr.h};
    shapes_.Rect(r, SDL_Color{20, 20, 20, 200});
    const float full = ch->StartHealth();
    float f = full > 0 ? std::clamp(ch->Health() / full, 0.0f, 1.0f) : 0.0f;
    SDL_FRect part{r.x, r.y, r.w * f, r.h};
    // The character the player steers (its stand-in has a melee controller, as the draw list
    // tells it) is green, the others red: chosen by the stand-in, never by a name or tag.
    const bool steered = o->Get<platform::MeleeController>() != nullptr;
    shapes_.Rect(part, steered ? SDL_Color{80, 220, 90, 255} : SDL_Color{230, 70, 60, 255});
  }
}

}  // namespace app::window
