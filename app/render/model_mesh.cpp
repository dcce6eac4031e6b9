#include "app/render/model_mesh.h"

#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

namespace app::render {

using engine::Vec3;

engine::Color VertexColor(const ModelVertex& v, const engine::Palette& palette) {
  engine::Color c = palette.primary;
  switch (static_cast<Slot>(static_cast<int>(v.slot))) {
    case Slot::Primary:
      c = palette.primary;
      break;
    case Slot::Secondary:
      c = palette.secondary;
      break;
    case Slot::Accent:
      c = palette.accent;
      break;
    case Slot::Skin:
      c = palette.skin;
      break;
  }
  return {c.r * v.shade, c.g * v.shade, c.b * v.shade, c.a};
}

void ModelMesh::Triangle(const ModelVertex& a, const ModelVertex& b, const ModelVertex& c) {
  assert(vertices_.size() + 3 < 65536 && "a model fits 16-bit indices");
  for (const ModelVertex* v : {&a, &b, &c}) {
    if (vertices_.empty()) min_ = max_ = v->position;
    min_ = glm::min(min_, v->position);
    max_ = glm::max(max_, v->position);
    indices_.push_back(static_cast<std::uint16_t>(vertices_.size()));
    vertices_.push_back(*v);
  }
}

// A convex polygon, counter-clockwise seen from outside, as a fan.
void ModelMesh::Face(const Vec3* p, int count, Vec3 normal, Slot slot, int bone, float shade) {
  auto vertex = [&](Vec3 at) {
    ModelVertex v;
    v.position = at;
    v.normal = normal;
    v.bone = static_cast<float>(bone);
    v.slot = static_cast<float>(slot);
    v.shade = shade;
    return v;
  };
  for (int i = 1; i + 1 < count; ++i) Triangle(vertex(p[0]), vertex(p[i]), vertex(p[i + 1]));
}

void ModelMesh::AddBox(Vec3 centre, Vec3 half, Slot slot, int bone, float shade,
                       engine::Quat turn) {
  const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& normal : n) {
    // Two axes across the face, so that (u, v, normal) is right-handed.
    Vec3 u = std::abs(normal.y) > 0.5f ? Vec3(0, 0, normal.y) : Vec3(0, 1, 0);
    Vec3 w = glm::cross(u, normal);
    Vec3 c = normal * half;
    Vec3 du = u * half, dw = w * half;
    Vec3 p[4] = {c - du - dw, c - du + dw, c + du + dw, c + du - dw};
    // Order the corners counter-clockwise about the outward normal.
    if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), normal) < 0) std::swap(p[1], p[3]);
    for (Vec3& q : p) q = centre + turn * q;
    Face(p, 4, turn * normal, slot, bone, shade);
  }
}

void ModelMesh::AddPrism(Vec3 from, Vec3 to, float r0, float r1, int sides, Slot slot, int bone,
                         float shade) {
  Vec3 axis = to - from;
  float length = glm::length(axis);
  if (length <= 0.0f || sides < 3) return;
  axis /= length;
  Vec3 side = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  Vec3 a = glm::normalize(glm::cross(axis, side));
  Vec3 b = glm::cross(axis, a);
  constexpr float kTau = 6.28318530718f;
  Vec3 ring0[16], ring1[16];
  if (sides > 16) sides = 16;
  for (int i = 0; i < sides; ++i) {
    float t = kTau * static_cast<float>(i) / static_cast<float>(sides);
    Vec3 d = a * std::cos(t) + b * std::sin(t);
    ring0[i] = from + d * r0;
    ring1[i] = to + d * r1;
  }
  for (int i = 0; i < sides; ++i) {
    int j = (i + 1) % sides;
    Vec3 quad[4] = {ring0[i], ring0[j], ring1[j], ring1[i]};
    Vec3 normal = glm::cross(quad[1] - quad[0], quad[3] - quad[0]);
    float len = glm::length(normal);
    if (len <= 1e-9f) continue;
    normal /= len;
    Vec3 mid = (quad[0] + quad[2]) * 0.5f;
    if (glm::dot(normal, mid - (from + to) * 0.5f) < 0) {
      std::swap(quad[1], quad[3]);
      normal = -normal;
    }
    Face(quad, 4, normal, slot, bone, shade);
  }
  // Caps, reversed rings so that they face outward.
  Vec3 cap[16];
  if (r1 > 0.0f) Face(ring1, sides, axis, slot, bone, shade);
  for (int i = 0; i < sides; ++i) cap[i] = ring0[sides - 1 - i];
  if (r0 > 0.0f) Face(cap, sides, -axis, slot, bone, shade);
  // A cap whose winding came out inward is harmless: both are drawn from their side only when
  // the normal faces the viewer, and shading uses the normal given.
}

void ModelMesh::AddQuad(const Vec3 (&c)[4], Slot slot, int bone, float shade) {
  Vec3 normal = glm::cross(c[1] - c[0], c[3] - c[0]);
  float len = glm::length(normal);
  if (len <= 1e-9f) return;
  normal /= len;
  Face(c, 4, normal, slot, bone, shade);
  Vec3 back[4] = {c[3], c[2], c[1], c[0]};
  Face(back, 4, -normal, slot, bone, shade);
}

void ModelMesh::AddTiledBox(Vec3 min, Vec3 max, int n, Slot top, Slot sides, int bone) {
  Vec3 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // The sides and the bottom as a plain box just under the top (the top itself is tiled).
  AddBox(centre - Vec3(0, 0.001f, 0), half - Vec3(0, 0.001f, 0), sides, bone, 0.8f);
  if (n < 1) n = 1;
  float dx = (max.x - min.x) / static_cast<float>(n), dz = (max.z - min.z) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) {
      // A fixed scatter of shades, the same every time the mesh is built.
      unsigned h = static_cast<unsigned>(i * 73856093) ^ static_cast<unsigned>(k * 19349663);
      float shade = 0.9f + 0.2f * static_cast<float>(h % 97u) / 96.0f;
      float x0 = min.x + dx * static_cast<float>(i), z0 = min.z + dz * static_cast<float>(k);
      Vec3 p[4] = {
          {x0, max.y, z0}, {x0, max.y, z0 + dz}, {x0 + dx, max.y, z0 + dz}, {x0 + dx, max.y, z0}};
      Face(p, 4, Vec3(0, 1, 0), top, bone, shade);
    }
  }
}

}  // namespace app::render
