#pragma once
// Stand-in for the melee character controller's third-person camera: a list of named states, of
// which one is selected (trace: camera.state <name>, on a change only). In a live world
// (LiveWorld::Runs().cameraFollows) it follows over the shoulder: behind `target` at `distance`,
// `height` above its feet and `shoulder` to its right, looking along its heading tipped down by
// `pitchDegrees`, so the player stands in the lower part of the picture, left of the middle, and
// what lies ahead is in plain view. Drags on the look pad orbit it about the target, gently. In the
// "Riding" state it follows `ridingTarget` (the horse) from further back, turning after the horse's
// heading. It never stands inside or behind a solid box (SolidBox): it comes in along its line to
// the target's head until that line is clear. Its heading is what the player's move input is
// relative to.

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
  float distance = 4.2f;
  float height = 2.3f;
  float shoulder = 0.9f;
  float ridingDistance = 6.5f;
  float ridingHeight = 3.4f;
  float ridingShoulder = 0.8f;
  float pitchDegrees = 7.0f;
  // The point the camera keeps a clear line to, above the target's feet.
  float headHeight = 1.6f;
  // How near a solid box the camera may come.
  float wallMargin = 0.25f;
  // A full axis of drag (the look pad's `pixelsPerAxis`, 100 reference pixels) turns the camera
  // this far: a quarter of a degree a pixel.
  float orbitDegreesPerAxis = 25.0f;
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

  // Where a camera at `wanted` may stand when it keeps a clear line to `head`: `wanted` itself,
  // or the point of that line `margin` short of the first solid box that crosses it.
  static engine::Vec3 ClearOfWalls(engine::Vec3 head, engine::Vec3 wanted, float margin);

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  size_t current_ = 0;
  float yaw_ = 0.0f;
  bool following_ = false;
};

}  // namespace platform
