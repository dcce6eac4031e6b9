#pragma once
// Remembers its object's pose each time the object is enabled and puts it back on request; leaves
// a "Dummy Target" marker where the object stood when first enabled.

#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class SaveBehaviour : public engine::Behaviour {
 public:
  engine::Vec3 position{0.0f};
  engine::Vec3 rotation{0.0f};  // Euler angles in degrees
  engine::Ref<engine::SceneObject> dummyTarget;

  void OnEnabled() override;
  void OnStart() override;
  void Publish(engine::Operations& ops) override;

  // Called by the scene's event wiring: back to the saved pose.
  void ChangeBehaviour();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
