#pragma once
// Stand-in for the melee character controller's third-person camera: a list of named states, of
// which one is selected (trace: camera.state <name>, on a change only). In a live world
// (LiveWorld) it follows: behind `target` at `distance` and `height`, orbited about it by drags
// on the look pad; in the "Riding" state behind `ridingTarget` (the horse), turning after the
// horse's heading. Its heading is what the player's move input is relative to.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace platform {

class MeleeTouchPad;

class MeleeCamera : public engine::Behaviour {
 public:
  // Designer-set: the camera's named states; the first is selected when the camera is built.
  std::vector<std::string> states{"Default", "Riding"};
  // Designer-set, for the live world.
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::SceneObject> ridingTarget;
  engine::Ref<MeleeTouchPad> lookPad;
  float distance = 5.0f;
  float height = 2.5f;
  float ridingDistance = 7.0f;
  float ridingHeight = 3.5f;
  float pitchDegrees = 15.0f;
  float orbitDegreesPerAxis = 120.0f;         // a full axis of drag turns the camera this far
  float ridingTurnDegreesPerSecond = 180.0f;  // how fast it swings in behind the horse
  // The heading the camera starts with; unset, the target's own heading.
  std::optional<float> startYaw;

  // Selects the state named `name`; a name the camera does not know changes nothing.
  void ChangeState(std::string_view name);
  const std::string& State() const;
  // The heading the camera looks along, in degrees (0 looks along +z).
  float Yaw() const { return yaw_; }
  void SetYaw(float degrees) { yaw_ = degrees; }

  void OnFrame() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  size_t current_ = 0;
  float yaw_ = 0.0f;
  bool following_ = false;
};

}  // namespace platform
