/*
 * Hands the bobbing to one endless tween, so nothing runs here per frame.
 */
#include "game/effects/ArrowEffect.h"

#include "engine/tween.h"

namespace game {

void ArrowEffect::OnStart() {
  // Speed-based timing makes 1.0 a rate, not a duration.
  engine::Tweens::MoveAxis(Object(), 1, 0.98f, 1.0, true)
      ->SetSpeedBased()
      .SetLoops(-1, engine::TweenLoop::PingPong);
}

}  // namespace game
