#pragma once
// Lays out a random forest once, when it starts: the ground is scaled to the forest's size and
// tree copies are scattered over a staggered, near-hexagonal grid, about half the cells filled,
// each tree with its own random size and slant.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class ForestMaker : public engine::Behaviour {
 public:
  // The template of one tree (held by the scene data, outside every scene tree).
  std::shared_ptr<engine::SceneObject> m_treePrefab;
  int m_amount = 0;
  engine::Ref<engine::SceneObject> m_ground;
  float m_radiusDistance = 0.0f;

  void OnStart() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
