/*
 * Builds a fading ribbon mesh between two markers on a moving object. Each frame OnFrame either
 * appends a sample or moves the newest one, drops samples past their lifetime and rebuilds the
 * whole mesh. points_ holds the raw samples and smoothed_ the denser list the mesh is made from;
 * they can share Point objects until a Catmull-Rom curve replaces the tail of smoothed_. OnEnabled
 * has to run first, since it creates the mesh that OnFrame uses unchecked.
 */
#include "bench/naive_trail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/animator.h"
#include "engine/engine.h"

namespace bench {

namespace {

double TurnAngle(engine::Vec3 a, engine::Vec3 b) {
  double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  double la = std::sqrt(ax * ax + ay * ay + az * az);
  double lb = std::sqrt(bx * bx + by * by + bz * bz);
  // A zero vector has no direction; it counts as no turn.
  if (la == 0 || lb == 0) return 0;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  double c = std::clamp((ax * bx + ay * by + az * bz) / (la * lb), -1.0, 1.0);
  return std::acos(c) * 180.0 / 3.14159265358979323846;
}

// The lower and upper ramp entries around f and the upper one's weight.
void Ramp(float f, size_t count, size_t& lo, size_t& hi, float& w) {
  // Needs a count of at least 1, which BuildMesh ensures. With five entries and f = 0.6, x = 2.4,
  // so lo = 2, hi = 3 and w = 0.4.
  int last = static_cast<int>(std::min<size_t>(count, 1u << 20) - 1);
  float x = f * static_cast<float>(last);
  // The negated test also catches NaN; converting such values to int would be undefined.
  if (!(std::fabs(x) < 1e9f)) x = 0.0f;
  int below = static_cast<int>(std::floor(x));
  int above = static_cast<int>(std::ceil(x));
  above = std::clamp(above, 1, std::max(last, 1));
  w = above == below
          ? 0.0f
          : std::clamp((x - static_cast<float>(below)) / static_cast<float>(above - below), 0.0f,
                       1.0f);
  lo = static_cast<size_t>(std::clamp(below, 0, last));
  hi = static_cast<size_t>(std::clamp(above, 0, last));
}

std::vector<engine::Vec3> CatmullRom(const std::array<engine::Vec3, 4>& p, int slices) {
  std::vector<engine::Vec3> out;
  int s = std::max(slices, 0);
  // The result has 3 * (s + 1) + 1 points, so two slices give ten. AppendSample relies on this
  // count.
  out.push_back(p[0]);
  for (int c = 0; c < 3; ++c) {
    // At either end of the four points the missing neighbour is replaced by the end point itself.
    engine::Vec3 previous = p[std::max(c - 1, 0)];
    engine::Vec3 start = p[c];
    engine::Vec3 end = p[c + 1];
    engine::Vec3 next = p[std::min(c + 2, 3)];
    // Starts at 1 because the segment's first point is already in the list; at u = 1 the weights
    // leave exactly the end point.
    for (int k = 1; k <= s + 1; ++k) {
      float u = static_cast<float>(k) / static_cast<float>(s + 1);
      float u2 = u * u, u3 = u2 * u;
      out.push_back(previous * (-0.5f * u3 + u2 - 0.5f * u) +
                    start * (1.5f * u3 - 2.5f * u2 + 1.0f) +
                    end * (-1.5f * u3 + 2.0f * u2 + 0.5f * u) + next * (0.5f * u3 - 0.5f * u2));
    }
  }
  return out;
}

}  // namespace

void NaiveWeaponTrail::OnEnabled() {
  lastPosition_ = Object().Position();
  mesh_ = std::make_shared<engine::Mesh>(Object().Name() + "TrailMesh");
  // Without an active scene no trail object is made, but mesh_ exists all the same.
  if (engine::Engine::Current().ActiveScene()) {
    engine::SceneObject& trail = engine::Objects::Create("Trail");
    trail.Add<engine::MeshHolder>().mesh = mesh_;
    trail.Add<engine::MeshRenderer>().SetMaterial(_material);
    trailObject_ = trail;
  }
}

void NaiveWeaponTrail::OnDisabled() {
  if (engine::SceneObject* trail = trailObject_.get()) engine::Objects::Destroy(*trail);
  trailObject_.Reset();
}

engine::Vec3 NaiveWeaponTrail::MarkerPosition(const engine::Ref<engine::SceneObject>& m) const {
  engine::SceneObject* o = m.get();
  return o ? o->Position() : Object().Position();
}

void NaiveWeaponTrail::OnFrame() {
  if (!_use) return;
  if (_emit && _emitTime != 0) {
    _emitTime -= engine::Time::Delta();
    // A countdown landing on zero would read as "no time limit" in the test above, so it is pushed
    // to -1 and emission ends.
    if (std::abs(_emitTime) <= engine::kTimeTolerance) _emitTime = -1;
    if (_emitTime < 0) _emit = false;
  }
  // Without a main camera the countdown still runs, but sampling, ageing and the mesh wait.
  if (!engine::Camera::Main()) return;

  // Measured from the last appended sample, not the last frame, so slow movement adds up until it
  // passes the minimum distance.
  engine::Vec3 delta = Object().Position() - lastPosition_;
  float d2 = glm::dot(delta, delta);
  if (_emit) {
    if (d2 > _minVertexDistance * _minVertexDistance) {
      size_t n = points_.size();
      bool slide = false;
      if (n >= 3) {
        engine::Vec3 a = points_[n - 3]->tipPosition;
        engine::Vec3 b = points_[n - 2]->tipPosition;
        engine::Vec3 c = points_[n - 1]->tipPosition;
        // While the last three tips run nearly straight and the object is within the maximum
        // distance, the newest point is stretched along instead of adding another. The small
        // margin absorbs rounding.
        slide = TurnAngle(b - a, c - b) <= _maxAngle + 1e-4 &&
                d2 <= _maxVertexDistance * _maxVertexDistance;
      }
      if (slide) {
        MoveNewestPoint();
      } else {
        AppendSample();
      }
    } else {
      MoveNewestPoint();
    }
  }

  points_ = Pruned(points_);
  if (points_.empty()) mesh_->Clear();
  smoothed_ = Pruned(smoothed_);
  if (smoothed_.empty()) mesh_->Clear();
  if (smoothed_.size() < 2) return;
  BuildMesh();
}

void NaiveWeaponTrail::AppendSample() {
  auto p = std::make_shared<Point>(
      Point{engine::Time::Now(), MarkerPosition(_base), MarkerPosition(_tip)});
  points_.push_back(p);
  lastPosition_ = Object().Position();
  int slices = std::clamp(subdivisions, 0, 1000);
  // Reserves one entry per curve point that a new segment will need. With two slices, four samples
  // make 1 + 3 * 3 = 10 entries, just the length of the curve SmoothLastFour writes over them.
  int copies = points_.size() == 1 ? 1 : slices + 1;
  for (int k = 0; k < copies; ++k) smoothed_.push_back(p);
  if (points_.size() >= 4) SmoothLastFour();
}

// Leaves timeCreated alone, so the trail of a weapon held still ages out. Both lists are written
// because after smoothing their last points are separate objects.
void NaiveWeaponTrail::MoveNewestPoint() {
  engine::Vec3 base = MarkerPosition(_base);
  engine::Vec3 tip = MarkerPosition(_tip);
  if (!points_.empty()) {
    points_.back()->basePosition = base;
    points_.back()->tipPosition = tip;
  }
  if (!smoothed_.empty()) {
    smoothed_.back()->basePosition = base;
    smoothed_.back()->tipPosition = tip;
  }
}

void NaiveWeaponTrail::SmoothLastFour() {
  size_t n = points_.size();
  std::array<engine::Vec3, 4> tips, bases;
  for (size_t k = 0; k < 4; ++k) {
    tips[k] = points_[n - 4 + k]->tipPosition;
    bases[k] = points_[n - 4 + k]->basePosition;
  }
  // Must match the clamp in AppendSample, or the curve would not fit the entries reserved for it.
  int slices = std::clamp(subdivisions, 0, 1000);
  std::vector<engine::Vec3> tipCurve = CatmullRom(tips, slices);
  std::vector<engine::Vec3> baseCurve = CatmullRom(bases, slices);
  double t0 = points_[n - 4]->timeCreated;
  double t1 = points_[n - 1]->timeCreated;
  auto K = static_cast<std::ptrdiff_t>(tipCurve.size());
  auto size = static_cast<std::ptrdiff_t>(smoothed_.size());
  for (std::ptrdiff_t i = 0; i < K; ++i) {
    // Lines the curve up with the end of the list: 25 entries and 10 curve points fill places 15
    // to 24. The index goes negative when pruning has shortened the list, and those points are
    // skipped.
    std::ptrdiff_t j = size - K + i;
    if (j < 0 || j >= size) continue;
    double t = t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(K);
    // Stores a new Point instead of changing the old one, which points_ may still hold. Its time
    // is spread between the outer samples so that the curve fades evenly.
    smoothed_[j] = std::make_shared<Point>(Point{t, baseCurve[i], tipCurve[i]});
  }
}

std::vector<std::shared_ptr<NaiveWeaponTrail::Point>> NaiveWeaponTrail::Pruned(
    const std::vector<std::shared_ptr<Point>>& list) {
  double now = engine::Time::Now();
  double limit = static_cast<double>(_lifeTime) + engine::kTimeTolerance;
  std::vector<std::shared_ptr<Point>> kept;
  for (const auto& p : list) {
    if (now - p->timeCreated <= limit) kept.push_back(p);
  }
  return kept;
}

void NaiveWeaponTrail::BuildMesh() {
  size_t m = smoothed_.size();
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Color> colors;
  std::vector<engine::Vec2> uvs;
  std::vector<std::int32_t> triangles;
  double now = engine::Time::Now();
  for (size_t i = 0; i < m; ++i) {
    const Point& p = *smoothed_[i];
    // Age as a share of the lifetime, 0 when new; a lifetime of zero or less counts as fully aged.
    float f = _lifeTime > 0 ? static_cast<float>((now - p.timeCreated) / _lifeTime) : 1.0f;
    engine::Color colour;
    if (!_colors.empty()) {
      size_t lo, hi;
      float w;
      Ramp(f, _colors.size(), lo, hi, w);
      const engine::Color& a = _colors[lo];
      const engine::Color& b = _colors[hi];
      colour = {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w,
                a.a + (b.a - a.a) * w};
    } else {
      // With no colours given, white fades to transparent: a quarter of the way through its life a
      // point has 0.75 in all four channels.
      float k = 1.0f - std::clamp(f, 0.0f, 1.0f);
      colour = {k, k, k, k};
    }
    float size = 0.0f;
    if (!_sizes.empty()) {
      size_t lo, hi;
      float w;
      Ramp(f, _sizes.size(), lo, hi, w);
      size = _sizes[lo] + (_sizes[hi] - _sizes[lo]) * w;
    }
    engine::Vec3 dir = p.tipPosition - p.basePosition;
    // Size is extra length as a share of the blade, half at each end: size 0.5 on a blade 2 long
    // adds 0.5 per end, making 3.
    float half = size * 0.5f;
    vertices.push_back(p.basePosition - dir * half);
    vertices.push_back(p.tipPosition + dir * half);
    colors.push_back(colour);
    colors.push_back(colour);
    float u = static_cast<float>(i) / static_cast<float>(m);
    uvs.emplace_back(u, 0.0f);
    uvs.emplace_back(u, 1.0f);
    if (i >= 1) {
      // Base vertices are even and tip vertices odd. For i = 1 the triangles are 0, 1, 2 and 3, 2,
      // 1, which wind the same way.
      auto v = static_cast<std::int32_t>(2 * i);
      for (std::int32_t t : {v - 2, v - 1, v, v + 1, v, v - 1}) triangles.push_back(t);
    }
  }
  // Emptied first so that no old triangle refers to a vertex the new, possibly shorter, strip
  // lacks.
  mesh_->Clear();
  mesh_->SetVertices(vertices);
  mesh_->SetColors(colors);
  mesh_->SetUVs(uvs);
  mesh_->SetTriangles(triangles);
}

}  // namespace bench
