#include "platform/MeleeTouchPad.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/touch_routing.h"

namespace platform {

bool MeleeTouchPad::Inside(engine::Vec2 p) const {
  return p.x >= areaMin.x && p.x <= areaMax.x && p.y >= areaMin.y && p.y <= areaMax.y;
}

bool MeleeTouchPad::TakesPress(engine::Vec2 p) const {
  if (!Inside(p)) return false;
  // Laid out on a canvas, the pad is one UI object among others: a press starts a drag only where
  // touch routing reaches the pad itself, so the buttons, popups and overlays above it keep
  // their touches.
  if (!HasObject() || !Object().Get<engine::LayoutRect>()) return true;
  engine::Engine& e = engine::Engine::Current();
  return e.Touch().HitTest(e, p).object == &Object();
}

void MeleeTouchPad::Drag(engine::Vec2 delta) {
  float scale = pixelsPerAxis > 0.0f ? pixelsPerAxis : 1.0f;
  axes_ = glm::clamp(delta / scale, engine::Vec2(-1.0f), engine::Vec2(1.0f));
  if (afterDrag) afterDrag();
}

void MeleeTouchPad::OnFrame() {
  const engine::InputState& input = engine::Engine::Current().Input();
  for (int f = 0; !dragging_ && f < engine::InputState::kFingers; ++f) {
    if (input.FingerPressed(f) && TakesPress(input.FingerPosition(f))) {
      dragging_ = true;
      finger_ = f;
      last_ = input.FingerPosition(f);
    }
  }
  if (!dragging_) return;
  if (!input.FingerHeld(finger_)) {
    dragging_ = false;
    axes_ = engine::Vec2(0.0f);
    return;
  }
  engine::Vec2 p = input.FingerPosition(finger_);
  engine::Vec2 delta = p - last_;
  last_ = p;
  if (delta.x != 0.0f || delta.y != 0.0f) {
    Drag(delta);
  } else {
    axes_ = engine::Vec2(0.0f);
  }
}

void MeleeTouchPad::OnDisabled() {
  dragging_ = false;
  axes_ = engine::Vec2(0.0f);
}

}  // namespace platform
