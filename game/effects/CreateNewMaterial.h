#pragma once
// Copies the materials of the flag being edited to every flag: the flags then share one set of
// material instances. Bound to a control; nothing happens at start-up or per frame.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class CreateNewMaterial : public engine::Behaviour {
 public:
  // Designer-set.
  std::vector<engine::Ref<engine::SceneObject>> MyFlags;
  // Set by CreateMat.
  std::vector<std::shared_ptr<engine::Material>> MyMat;
  engine::Ref<engine::SceneObject> importFlag;
  std::vector<engine::Ref<engine::SceneObject>> importFlags;

  void CreateMat();
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
