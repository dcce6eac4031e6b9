#pragma once
// The wall across a way that a gate closes: it stands while its door is shut and stops standing
// once the door has swung open by more than a few degrees about its vertical axis.

#include <memory>

#include "engine/ref.h"
#include "engine/scene_object.h"
#include "platform/SolidBox.h"

namespace platform {

class GateWall : public SolidBox {
 public:
  // Designer-set: the door whose swing opens the way, and how far it must have turned.
  engine::Ref<engine::SceneObject> door;
  float openDegrees = 10.0f;

  bool Stands() const override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace platform
