/*
 * Gives both doors of a gate the same delayed turn, with only the sign of the yaw differing.
 */
#include "game/level/Gate.h"

#include "engine/tween.h"

namespace game {

namespace {
constexpr float kOpenYaw = 100.0f;
constexpr double kSwingSeconds = 1.0;
constexpr double kSwingDelay = 0.5;

void Swing(engine::SceneObject* door, float yaw) {
  if (!door) return;
  engine::Tweens::Rotate(*door, engine::Vec3(0.0f, yaw, 0.0f), kSwingSeconds, true,
                         engine::RotateMode::Shortest)
      ->SetDelay(kSwingDelay);
}
}  // namespace

// Argument order decides the direction: the first door turns to +100 degrees, the second to -100.
void OpenGate(engine::SceneObject* doorToPlus, engine::SceneObject* doorToMinus) {
  Swing(doorToPlus, kOpenYaw);
  Swing(doorToMinus, -kOpenYaw);
}

}  // namespace game
