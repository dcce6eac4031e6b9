#pragma once
// A ribbon that follows the blade of a swinging sword: samples of the hilt and point markers,
// the newest four re-laid along a Catmull-Rom spline, aged out after `_lifeTime` and drawn as one
// world-space strip whose colour and width follow each sample's age.
//
// Sample records are shared: one record stands in `_points` and, several times, in
// `_smoothedPoints` until the smoothing pass replaces the smoothed references, so moving the
// newest sample shows in every entry that still shares it. Records live in a pool and every buffer
// is reused, so a warm trail allocates nothing per frame.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/effects/RecordPool.h"

namespace game {

class MeleeWeaponTrail : public engine::Behaviour {
 public:
  struct Point {
    // Scaled game time; kept in the clock's own precision so ages stay exact in long sessions.
    double timeCreated = 0;
    engine::Vec3 basePosition{0.0f};
    engine::Vec3 tipPosition{0.0f};
  };
  using PointRef = RecordPool<Point>::Id;

  // Designer-set (the scene may override the defaults).
  bool _emit = true;
  bool _use = true;
  // 0: emit without limit; > 0: a budget of scaled seconds; spent, it holds a negative value.
  double _emitTime = 0;
  std::shared_ptr<engine::Material> _material;
  float _lifeTime = 1.0f;
  std::vector<engine::Color> _colors;
  std::vector<float> _sizes;
  float _minVertexDistance = 0.1f;
  float _maxVertexDistance = 10.0f;
  float _maxAngle = 3.0f;
  bool _autoDestruct = false;
  int subdivisions = 4;
  engine::Ref<engine::SceneObject> _base;
  engine::Ref<engine::SceneObject> _tip;

  // Property writers and the switches the scene data calls by name.
  void Emit(bool value) { _emit = value; }
  void Use(bool value) { _use = value; }
  void Play() { _emit = true; }
  void Stop() { _emit = false; }
  // Emits again and cancels a pending StopTrail.
  void EnableEmit();
  // Stops emitting 0.6 s of scaled time from now.
  void DisableEmit();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

  // Catmull-Rom spline through four control points with the end points repeated as outer
  // tangents: 1 + 3 x (slices + 1) positions from p[0] to p[3], written to `out`.
  static void CatmullRom(const std::array<engine::Vec3, 4>& p, int slices,
                         std::vector<engine::Vec3>& out);

  // What the trail holds, for checks.
  const std::vector<PointRef>& Points() const { return _points; }
  const std::vector<PointRef>& SmoothedPoints() const { return _smoothedPoints; }
  const Point& Record(PointRef r) const { return pool_[r]; }
  size_t LiveRecords() const { return pool_.Live(); }
  engine::SceneObject* TrailObject() const { return _trailObject.get(); }
  const std::shared_ptr<engine::Mesh>& TrailMesh() const { return _trailMesh; }
  engine::Vec3 LastPosition() const { return _lastPosition; }

 private:
  engine::Routine StopTrail();
  void EmitOp(int value) { Emit(value != 0); }
  void UseOp(int value) { Use(value != 0); }

  int Slices() const;
  engine::Vec3 MarkerPosition(const engine::Ref<engine::SceneObject>& marker) const;
  void AppendSample();
  void MoveNewestPoint();
  void SmoothLastFour();
  void Prune(std::vector<PointRef>& list);
  void BuildMesh();
  void Append(std::vector<PointRef>& list, PointRef r);

  float _minVertexDistanceSqr = 0.0f;
  float _maxVertexDistanceSqr = 0.0f;
  std::vector<PointRef> _points;
  std::vector<PointRef> _smoothedPoints;
  engine::Ref<engine::SceneObject> _trailObject;
  std::shared_ptr<engine::Mesh> _trailMesh;
  engine::Vec3 _lastPosition{0.0f};

  RecordPool<Point> pool_;
  // Reused buffers of the smoothing pass (the mesh is built straight into its own buffers).
  std::vector<engine::Vec3> tipCurve_, baseCurve_;
  std::vector<float> ages_;
};

}  // namespace game
