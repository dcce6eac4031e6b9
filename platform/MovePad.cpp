/*
 * Turns one finger's drag into move input. OnFrame() looks for a press while no drag runs;
 * TakesPress() stores the pad's rectangle as it accepts one, and PadVector() measures the finger
 * against that stored rectangle until it lifts.
 */
#include "platform/MovePad.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "platform/MoveInput.h"

namespace platform {

engine::Vec2 MovePad::PadVector(const engine::Rect& pad, engine::Vec2 point) {
  if (!(pad.w > 0) || !(pad.h > 0)) return engine::Vec2(0.0f);
  // On a 200 by 100 pad, a point 50 right and 25 up of the centre gives (0.5, 0.5).
  engine::Vec2 v = (point - pad.Center()) / (engine::Vec2(pad.w, pad.h) * 0.5f);
  float len = glm::length(v);
  if (len > 1.0f) v /= len;
  return v;
}

bool MovePad::TakesPress(engine::Vec2 p) {
  if (!HasObject()) return false;
  engine::Engine& e = engine::Engine::Current();
  if (e.Touch().HitTest(e, p).object != &Object()) return false;
  for (const engine::ResolvedRect& r : e.Touch().LastResolved()) {
    if (r.object == &Object()) {
      rect_ = r.rect;
      return true;
    }
  }
  return false;
}

void MovePad::OnFrame() {
  const engine::InputState& input = engine::Engine::Current().Input();
  for (int f = 0; !dragging_ && f < engine::InputState::kFingers; ++f) {
    if (input.FingerPressed(f) && TakesPress(input.FingerPosition(f))) {
      dragging_ = true;
      finger_ = f;
      last_ = input.FingerPosition(f);
      MoveInput::Set(PadVector(rect_, last_));
    }
  }
  if (!dragging_) return;
  if (!input.FingerHeld(finger_)) {
    dragging_ = false;
    MoveInput::Set(engine::Vec2(0.0f));
    return;
  }
  engine::Vec2 p = input.FingerPosition(finger_);
  // A still finger writes nothing, so a value set elsewhere stays until it moves.
  if (p == last_) return;
  last_ = p;
  MoveInput::Set(PadVector(rect_, p));
}

void MovePad::OnDisabled() {
  // An idle pad leaves the input alone, as another source may have set it.
  if (dragging_) MoveInput::Set(engine::Vec2(0.0f));
  dragging_ = false;
}

}  // namespace platform
