#pragma once
// The one-time hint of the first play of level 1 on a device: the hint objects grow in, stay for
// about ten seconds and shrink away while a transparent overlay holds input back. Stored as
// "Tutorial" = 1 the moment it begins, so it never comes again.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class Tutorial : public engine::Behaviour {
 public:
  // Designer-set: the hint objects, scaled in x and y.
  std::vector<engine::Ref<engine::SceneObject>> tags;

  void OnFrame() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  // Tween completion callbacks.
  void ScaleZero();
  void Ready();
  bool HasHint() const;
};

}  // namespace game
