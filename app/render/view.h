#pragma once
// The camera the world is seen through and how it projects, without a display: the same mapping
// as the engine's screen rays (vertical field of view, the reference canvas's width over height
// unless the front-end's own aspect is given), as matrices a renderer can use.

#include "engine/math.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace app::render {

struct ViewCamera {
  engine::Vec3 eye{0.0f};
  engine::Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  engine::Mat4 view{1.0f}, projection{1.0f};
  static constexpr float kNear = 0.1f;
  static constexpr float kFar = 400.0f;

  // `shake` (metres) moves the eye a little, the same way for the same `time`.
  static ViewCamera Of(const engine::Camera& camera, float aspect, float shake = 0.0f,
                       float time = 0.0f);
  // A world point on a canvas of `width` x `height` pixels, origin top left; false when it lies
  // behind the camera.
  bool Project(engine::Vec3 world, float width, float height, engine::Vec2& out) const;
};

// The camera the world is seen through: a camera switched on over the main one (a cut scene)
// wins, else the main camera; null when the scene has none.
const engine::Camera* ActiveCamera(const engine::Engine& engine);

}  // namespace app::render
