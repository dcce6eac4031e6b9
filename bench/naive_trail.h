#pragma once
// The weapon trail written the straightforward way, for the benchmarks to compare against: the
// same sampling, smoothing, pruning and mesh build as game::MeleeWeaponTrail, with shared records
// held by shared pointers and fresh vectors made every frame. It builds the same mesh.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace bench {

class NaiveWeaponTrail : public engine::Behaviour {
 public:
  struct Point {
    double timeCreated = 0;
    engine::Vec3 basePosition{0.0f};
    engine::Vec3 tipPosition{0.0f};
  };

  bool _emit = true;
  bool _use = true;
  double _emitTime = 0;
  std::shared_ptr<engine::Material> _material;
  float _lifeTime = 1.0f;
  std::vector<engine::Color> _colors;
  std::vector<float> _sizes;
  float _minVertexDistance = 0.1f;
  float _maxVertexDistance = 10.0f;
  float _maxAngle = 3.0f;
  int subdivisions = 4;
  engine::Ref<engine::SceneObject> _base;
  engine::Ref<engine::SceneObject> _tip;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  const std::vector<std::shared_ptr<Point>>& SmoothedPoints() const { return smoothed_; }
  const std::shared_ptr<engine::Mesh>& TrailMesh() const { return mesh_; }

 private:
  engine::Vec3 MarkerPosition(const engine::Ref<engine::SceneObject>& marker) const;
  void AppendSample();
  void MoveNewestPoint();
  void SmoothLastFour();
  std::vector<std::shared_ptr<Point>> Pruned(const std::vector<std::shared_ptr<Point>>& list);
  void BuildMesh();

  std::vector<std::shared_ptr<Point>> points_;
  std::vector<std::shared_ptr<Point>> smoothed_;
  engine::Ref<engine::SceneObject> trailObject_;
  std::shared_ptr<engine::Mesh> mesh_;
  engine::Vec3 lastPosition_{0.0f};
};

}  // namespace bench
