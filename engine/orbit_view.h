#pragma once
// A camera (or any object) that circles a point slowly, looking at it from a little above: the
// drifting view behind a title screen. Its angle advances by the real time of each frame (a
// paused game's time scale does not stop a menu's view), and Advance takes the time step itself so
// a test can drive it by hand.

#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

class OrbitView : public Behaviour {
 public:
  Vec3 centre{0.0f, 0.0f, 0.0f};  // the point looked at
  float radius = 30.0f;           // metres from the centre, across the ground
  float height = 12.0f;           // metres above the centre
  float degreesPerSecond = 3.0f;  // the circling speed; negative turns the other way
  float angle = 0.0f;             // degrees about the vertical, 0 on the centre's -z side

  void OnStart() override { Place(); }
  void OnFrame() override;
  // Moves the angle on by `seconds` (negative or non-finite steps are ignored) and places the
  // object there, facing the centre.
  void Advance(double seconds);
  // Places the object at the current angle, facing the centre.
  void Place();

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace engine
