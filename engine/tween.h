#pragma once
// Tweens: move, rotate and scale an object towards a target over time, driven by scaled time and
// owned by their object (they end with it, and keep running while it is inactive). Easing is
// linear. A tween created in a frame starts advancing in the next.

#include <functional>
#include <memory>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class SceneObject;

enum class TweenLoop { Restart, PingPong };
// Rotation to an orientation by the shortest path, or by Euler values (for spins past 360°).
enum class RotateMode { Shortest, Euler };

class Tween {
 public:
  enum class Kind { Move, Rotate, Scale };

  Tween& SetDelay(double seconds) {
    delay = seconds;
    return *this;
  }
  // The duration given at creation is read as units (or degrees) per second.
  Tween& SetSpeedBased() {
    speedBased = true;
    return *this;
  }
  // `count` rounds in all (0 and 1 both mean a single round); below 0: for ever. A ping-pong
  // round is one way: two rounds go there and back.
  Tween& SetLoops(int count, TweenLoop type = TweenLoop::Restart) {
    loops = count;
    loopType = type;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete = std::move(fn);
    return *this;
  }
  void Kill() { killed = true; }
  bool Done() const { return killed || finished; }

  // Set up by the factory functions below.
  Ref<SceneObject> target;
  Kind kind = Kind::Move;
  bool local = true;
  RotateMode rotateMode = RotateMode::Shortest;
  bool mask[3] = {true, true, true};  // which components change
  Vec3 to{0.0f};
  double duration = 1;
  double delay = 0;
  bool speedBased = false;
  int loops = 0;
  TweenLoop loopType = TweenLoop::Restart;
  std::function<void()> onComplete;

  // Engine use.
  void Advance(double dt);
  std::uint64_t createdFrame = 0;

 private:
  void Begin();
  void Apply(float t);
  Vec3 Current() const;
  bool begun_ = false;
  bool killed = false;
  bool finished = false;
  double elapsed_ = 0;
  double length_ = 1;
  Vec3 from_{0.0f};
  Quat qFrom_{1, 0, 0, 0}, qTo_{1, 0, 0, 0};
};

namespace Tweens {
std::shared_ptr<Tween> Move(SceneObject& o, Vec3 target, double duration, bool local = false);
std::shared_ptr<Tween> MoveAxis(SceneObject& o, int axis, float target, double duration,
                                bool local = false);
std::shared_ptr<Tween> Rotate(SceneObject& o, Vec3 eulerTarget, double duration, bool local = true,
                              RotateMode mode = RotateMode::Shortest);
// One Euler component, by value.
std::shared_ptr<Tween> RotateAxis(SceneObject& o, int axis, float degrees, double duration,
                                  bool local = true);
std::shared_ptr<Tween> Scale(SceneObject& o, Vec3 target, double duration);
// x and y only; z keeps its value.
std::shared_ptr<Tween> ScaleXY(SceneObject& o, Vec2 target, double duration);
void KillAll(SceneObject& o);
int CountFor(const SceneObject& o);
}  // namespace Tweens

}  // namespace engine
