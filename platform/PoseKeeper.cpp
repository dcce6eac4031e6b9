/*
 * Writes a character's action, phase and speed into its pose, when Show() finds one, and runs down
 * the flash and spark timers.
 */
#include "platform/PoseKeeper.h"

#include <algorithm>
#include <cmath>

#include "engine/model_look.h"
#include "engine/scene_object.h"

namespace platform {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

const engine::ModelPose* PoseKeeper::Pose() const { return state_.pose.get(); }

void PoseKeeper::Show(engine::SceneObject& self, engine::ModelAction action, float phase,
                      float speed, bool swordDrawn, float dt) {
  if (!state_.pose) state_.pose.Reset(self.Get<engine::ModelPose>());
  engine::ModelPose* pose = state_.pose.get();
  // Without a pose the timers stay as they are.
  if (!pose) return;
  const float step = dt > 0.0f ? dt : 0.0f;
  pose->action = action;
  pose->phase = std::clamp(Finite(phase, 0.0f), 0.0f, 1.0f);
  pose->speed = std::max(0.0f, Finite(speed, 0.0f));
  // The timers are shown before this step is taken off, so a new flash appears at its full 0.15
  // even when dt is longer.
  pose->flash = state_.flash;
  pose->sparks = state_.sparks;
  pose->swordDrawn = swordDrawn;
  state_.flash = std::max(0.0f, state_.flash - step);
  state_.sparks = std::max(0.0f, state_.sparks - step);
}

}  // namespace platform
