#pragma once
// Switches sampling of a list of sword trails on and off at once, for the scene data to call.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class TrailHandler : public engine::Behaviour {
 public:
  // Designer-set: objects each carrying a weapon trail.
  std::vector<engine::Ref<engine::SceneObject>> sword;

  // Sets each trail's emitting flag directly; a pending delayed stop is left alone.
  void EnableTrail();
  // Stops sampling at once, without the delay of a trail's own stop.
  void DisableTrail();

  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void SetEmit(bool value);
};

}  // namespace game
