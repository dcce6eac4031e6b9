#pragma once
// View directions: the ray of a camera through a point of the screen, and turning an object to
// look at a point.
//
// A camera looks along its object's forward direction with its object's up direction at the top
// of the screen; `fieldOfView` is the vertical angle. Screen points are pixels with the origin at
// the bottom left of the engine's screen (1280 x 720 unless a front-end sets another size).

#include "engine/math.h"

namespace engine {

class Camera;
class SceneObject;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Starts at the camera's position; the centre of the screen gives the camera's forward direction.
Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint);

// The orientation whose forward direction is `forward` and whose up direction is as close to `up`
// as possible. A zero `forward` gives no turn; an `up` along `forward` picks another up.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));

// Turns `object` so that its forward direction points at `worldTarget`, its up towards
// `worldUp`. An object standing on the target keeps its rotation.
void LookAt(SceneObject& object, Vec3 worldTarget, Vec3 worldUp = Vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine
