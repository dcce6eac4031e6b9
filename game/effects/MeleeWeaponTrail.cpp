#include "game/effects/MeleeWeaponTrail.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"

namespace game {

namespace {

// Positions come from floats: a turn built to be exactly `_maxAngle` reads back within this.
constexpr double kAngleTolerance = 1e-4;

// Unsigned angle in degrees between two directions, 0 when either has zero length. Worked in
// double precision so that a turn of exactly the limit is not read as a hair more.
double TurnAngle(engine::Vec3 a, engine::Vec3 b) {
  double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  double la = std::sqrt(ax * ax + ay * ay + az * az);
  double lb = std::sqrt(bx * bx + by * by + bz * bz);
  if (la == 0 || lb == 0) return 0;
  double c = std::clamp((ax * bx + ay * by + az * bz) / (la * lb), -1.0, 1.0);
  return std::acos(c) * 180.0 / 3.14159265358979323846;
}

// Where an age fraction f falls on a ramp of `count` entries: the two neighbouring entries and
// the weight of the upper one. The upper index is first held to 1 .. count-1 (below the range it
// becomes 1, above it count-1), then both are held to valid indices, which makes a one-entry
// ramp give its entry throughout.
struct RampSpot {
  size_t lo, hi;
  float w;
};
// The ends of the ramp and ages outside it: a ramp of one entry, before the first or past the last.
[[gnu::noinline]] RampSpot RampOutside(float x, int last) {
  if (!(std::fabs(x) < 1e9f)) x = 0.0f;  // a non-finite age reads as new
  int lo = static_cast<int>(x);
  if (static_cast<float>(lo) > x) --lo;
  int hi = static_cast<float>(lo) < x ? lo + 1 : lo;
  if (hi < 1) {
    hi = 1;
  } else if (hi > last) {
    hi = last;
  }
  float w =
      hi == lo ? 0.0f
               : std::clamp((x - static_cast<float>(lo)) / static_cast<float>(hi - lo), 0.0f, 1.0f);
  auto index = [last](int v) { return static_cast<size_t>(std::clamp(v, 0, last)); };
  return {index(lo), index(hi), w};
}

// Runs twice per smoothed sample every frame: the common case is inlined.
inline RampSpot Ramp(float f, size_t count) {
  int last = static_cast<int>(std::min<size_t>(count, 1u << 20) - 1);
  float x = f * static_cast<float>(last);
  // Inside the ramp the upper entry is the lower + 1 and the weight's division is by exactly 1,
  // so x - lo is the very same weight, already within (0, 1): the same result without dividing.
  if (x > 0.0f && x < static_cast<float>(last)) [[likely]] {
    auto lo = static_cast<int>(x);
    auto flo = static_cast<float>(lo);
    if (flo < x) return {static_cast<size_t>(lo), static_cast<size_t>(lo) + 1, x - flo};
    return {static_cast<size_t>(lo), static_cast<size_t>(lo), 0.0f};
  }
  return RampOutside(x, last);
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float w) {
  return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w,
          a.a + (b.a - a.a) * w};
}

}  // namespace

void MeleeWeaponTrail::Publish(engine::Operations& ops) {
  ops.Add("Emit", &MeleeWeaponTrail::EmitOp);
  ops.Add("Use", &MeleeWeaponTrail::UseOp);
  ops.Add("Play", &MeleeWeaponTrail::Play);
  ops.Add("Stop", &MeleeWeaponTrail::Stop);
  ops.Add("EnableEmit", &MeleeWeaponTrail::EnableEmit);
  ops.Add("DisableEmit", &MeleeWeaponTrail::DisableEmit);
}

void MeleeWeaponTrail::EnableEmit() {
  _emit = true;
  EndAllRoutines();
}

void MeleeWeaponTrail::DisableEmit() { StartRoutine(StopTrail()); }

engine::Routine MeleeWeaponTrail::StopTrail() {
  co_await engine::WaitSeconds(0.6);
  _emit = false;
}

int MeleeWeaponTrail::Slices() const { return std::clamp(subdivisions, 0, 1000); }

void MeleeWeaponTrail::OnEnabled() {
  _lastPosition = Object().Position();
  // No parent, at the origin: the mesh's vertices are world positions.
  _trailMesh = std::make_shared<engine::Mesh>(Object().Name() + "TrailMesh");
  if (engine::Engine::Current().ActiveScene()) {
    engine::SceneObject& trail = engine::Objects::Create("Trail");
    trail.Add<engine::MeshHolder>().mesh = _trailMesh;
    trail.Add<engine::MeshRenderer>().SetMaterial(_material);
    _trailObject = trail;
  }
  _minVertexDistanceSqr = _minVertexDistance * _minVertexDistance;
  _maxVertexDistanceSqr = _maxVertexDistance * _maxVertexDistance;
}

void MeleeWeaponTrail::OnDisabled() {
  if (engine::SceneObject* trail = _trailObject.get()) engine::Objects::Destroy(*trail);
  _trailObject.Reset();
}

void MeleeWeaponTrail::OnFrame() {
  if (!_use) return;

  // Emit timer: a spent budget stays negative and cancels any later request to emit.
  if (_emit && _emitTime != 0) {
    _emitTime -= engine::Time::Delta();
    if (std::abs(_emitTime) <= engine::kTimeTolerance) _emitTime = -1;
    if (_emitTime < 0) _emit = false;
  }

  // Auto-destruct; destruction takes effect at the end of the frame.
  if (!_emit && _points.empty() && _autoDestruct) {
    if (engine::SceneObject* trail = _trailObject.get()) engine::Objects::Destroy(*trail);
    engine::Objects::Destroy(Object());
  }

  if (!engine::Camera::Main()) return;

  // The carrier's own movement decides, not the markers'.
  engine::Vec3 delta = Object().Position() - _lastPosition;
  float d2 = glm::dot(delta, delta);

  if (_emit) {
    if (d2 > _minVertexDistanceSqr) {
      size_t n = _points.size();
      bool slide = false;
      if (n >= 3) {
        engine::Vec3 a = pool_[_points[n - 3]].tipPosition;
        engine::Vec3 b = pool_[_points[n - 2]].tipPosition;
        engine::Vec3 c = pool_[_points[n - 1]].tipPosition;
        double angle = TurnAngle(b - a, c - b);
        slide = angle <= _maxAngle + kAngleTolerance && d2 <= _maxVertexDistanceSqr;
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

  // Pruning, emitting or not; each list on its own.
  Prune(_points);
  if (_points.empty()) _trailMesh->Clear();
  Prune(_smoothedPoints);
  if (_smoothedPoints.empty()) _trailMesh->Clear();

  if (_smoothedPoints.size() < 2) return;
  BuildMesh();
}

void MeleeWeaponTrail::Append(std::vector<PointRef>& list, PointRef r) {
  pool_.Retain(r);
  list.push_back(r);
}

engine::Vec3 MeleeWeaponTrail::MarkerPosition(
    const engine::Ref<engine::SceneObject>& marker) const {
  // A missing marker is a scene error; the carrier's own position keeps the ribbon harmless.
  engine::SceneObject* o = marker.get();
  return o ? o->Position() : Object().Position();
}

void MeleeWeaponTrail::AppendSample() {
  PointRef r = pool_.Make(Point{engine::Time::Now(), MarkerPosition(_base), MarkerPosition(_tip)});
  Append(_points, r);
  _lastPosition = Object().Position();
  if (_points.size() == 1) {
    Append(_smoothedPoints, r);
  } else {
    for (int k = 0; k < Slices() + 1; ++k) Append(_smoothedPoints, r);
  }
  if (_points.size() >= 4) SmoothLastFour();
}

void MeleeWeaponTrail::MoveNewestPoint() {
  engine::Vec3 base = MarkerPosition(_base);
  engine::Vec3 tip = MarkerPosition(_tip);
  if (!_points.empty()) {
    Point& p = pool_[_points.back()];
    p.basePosition = base;
    p.tipPosition = tip;
  }
  if (!_smoothedPoints.empty()) {
    Point& p = pool_[_smoothedPoints.back()];
    p.basePosition = base;
    p.tipPosition = tip;
  }
}

void MeleeWeaponTrail::SmoothLastFour() {
  size_t n = _points.size();
  std::array<engine::Vec3, 4> tips, bases;
  for (size_t k = 0; k < 4; ++k) {
    const Point& p = pool_[_points[n - 4 + k]];
    tips[k] = p.tipPosition;
    bases[k] = p.basePosition;
  }
  CatmullRom(tips, Slices(), tipCurve_);
  CatmullRom(bases, Slices(), baseCurve_);
  double t0 = pool_[_points[n - 4]].timeCreated;
  double t1 = pool_[_points[n - 1]].timeCreated;

  // The smoothed entries of the last four raw samples get new records of their own; the
  // newest one is timed (K-1)/K of the way from t0 to t1.
  auto K = static_cast<std::ptrdiff_t>(tipCurve_.size());
  auto size = static_cast<std::ptrdiff_t>(_smoothedPoints.size());
  for (std::ptrdiff_t i = 0; i < K; ++i) {
    std::ptrdiff_t j = size - K + i;
    if (j < 0 || j >= size) continue;  // the list was shortened by pruning
    double t = t0 + (t1 - t0) * static_cast<double>(i) / static_cast<double>(K);
    PointRef r = pool_.Make(Point{t, baseCurve_[i], tipCurve_[i]});
    pool_.Retain(r);
    pool_.Release(_smoothedPoints[j]);
    _smoothedPoints[j] = r;
  }
}

void MeleeWeaponTrail::CatmullRom(const std::array<engine::Vec3, 4>& p, int slices,
                                  std::vector<engine::Vec3>& out) {
  int s = std::max(slices, 0);
  out.clear();
  out.push_back(p[0]);
  for (int c = 0; c < 3; ++c) {
    const engine::Vec3& previous = p[std::max(c - 1, 0)];
    const engine::Vec3& start = p[c];
    const engine::Vec3& end = p[c + 1];
    const engine::Vec3& next = p[std::min(c + 2, 3)];
    for (int k = 1; k <= s + 1; ++k) {
      float u = static_cast<float>(k) / static_cast<float>(s + 1);
      float u2 = u * u, u3 = u2 * u;
      out.push_back(previous * (-0.5f * u3 + u2 - 0.5f * u) +
                    start * (1.5f * u3 - 2.5f * u2 + 1.0f) +
                    end * (-1.5f * u3 + 2.0f * u2 + 0.5f * u) + next * (0.5f * u3 - 0.5f * u2));
    }
  }
}

void MeleeWeaponTrail::Prune(std::vector<PointRef>& list) {
  double now = engine::Time::Now();
  // Strictly older than the life time goes; exactly as old stays.
  double limit = static_cast<double>(_lifeTime) + engine::kTimeTolerance;
  size_t kept = 0;
  for (PointRef r : list) {
    if (now - pool_[r].timeCreated > limit) {
      pool_.Release(r);
    } else {
      list[kept++] = r;
    }
  }
  list.resize(kept);
}

void MeleeWeaponTrail::BuildMesh() {
  size_t m = _smoothedPoints.size();
  // Straight into the mesh's own buffers: nothing is copied or checked again afterwards.
  engine::Mesh::Buffers out = _trailMesh->Rebuild(2 * m, 6 * (m - 1));
  double now = engine::Time::Now();
  const size_t colourCount = _colors.size(), sizeCount = _sizes.size();

  // The ages first, in a loop of their own: the divisions overlap instead of waiting in turn.
  ages_.resize(m);
  if (_lifeTime > 0) {
    const double life = _lifeTime;
    for (size_t i = 0; i < m; ++i) {
      ages_[i] = static_cast<float>((now - pool_[_smoothedPoints[i]].timeCreated) / life);
    }
  } else {
    std::fill(ages_.begin(), ages_.end(), 1.0f);
  }

  for (size_t i = 0; i < m; ++i) {
    const Point& p = pool_[_smoothedPoints[i]];
    const float f = ages_[i];

    engine::Color colour;
    if (colourCount != 0) {
      RampSpot r = Ramp(f, colourCount);
      colour = Mix(_colors[r.lo], _colors[r.hi], r.w);
    } else {
      // Opaque white fading to transparent black.
      float k = 1.0f - std::clamp(f, 0.0f, 1.0f);
      colour = {k, k, k, k};
    }

    float size = 0.0f;
    if (sizeCount != 0) {
      RampSpot r = Ramp(f, sizeCount);
      size = _sizes[r.lo] + (_sizes[r.hi] - _sizes[r.lo]) * r.w;
    }

    // A size of 1 widens the strip by half a blade length beyond each marker.
    engine::Vec3 dir = p.tipPosition - p.basePosition;
    float half = size * 0.5f;
    out.vertices[2 * i] = p.basePosition - dir * half;
    out.vertices[2 * i + 1] = p.tipPosition + dir * half;
    out.colors[2 * i] = colour;
    out.colors[2 * i + 1] = colour;
    float u = static_cast<float>(i) / static_cast<float>(m);
    out.uvs[2 * i] = engine::Vec2(u, 0.0f);
    out.uvs[2 * i + 1] = engine::Vec2(u, 1.0f);
    if (i >= 1) {
      auto v = static_cast<std::int32_t>(2 * i);
      std::int32_t* t = &out.triangles[6 * (i - 1)];
      t[0] = v - 2;
      t[1] = v - 1;
      t[2] = v;
      t[3] = v + 1;
      t[4] = v;
      t[5] = v - 1;
    }
  }
  assert(_trailMesh->CheckTriangles());
}

}  // namespace game
