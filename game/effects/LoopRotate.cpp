#include "game/effects/LoopRotate.h"

#include "engine/tween.h"

namespace game {

void LoopRotate::Publish(engine::Operations& ops) {
  ops.Add("StartRotation", &LoopRotate::StartRotation);
}

void LoopRotate::StartRotation() {
  // Axis and target angle per movement, in the order of rotateType.
  struct Request {
    int axis;
    float target;
  };
  static constexpr Request kRequests[] = {{0, -150000.0f}, {1, -150000.0f}, {2, -150000.0f},
                                          {0, 150000.0f},  {1, 150000.0f},  {2, 150000.0f}};
  auto m = static_cast<int>(movement);
  if (m < 0 || m >= 6) return;  // any other value makes no request
  const Request& r = kRequests[m];
  engine::Tweens::RotateAxis(Object(), r.axis, r.target, speed, true)
      ->SetSpeedBased()
      .SetLoops(-1, engine::TweenLoop::Restart);
}

}  // namespace game
