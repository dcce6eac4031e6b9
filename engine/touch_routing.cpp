#include "engine/touch_routing.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

// What the canvas groups above an object (itself included) say about touches.
struct GroupRule {
  bool passThrough = false;  // some enabled group has blocking off
  bool blocks = false;       // some enabled group has blocking on
  bool interactable = true;  // no enabled group is non-interactable
};

GroupRule RuleFor(const SceneObject& o) {
  GroupRule rule;
  for (const SceneObject* at = &o; at; at = at->Parent()) {
    if (const CanvasGroup* g = at->Get<CanvasGroup>(); g && g->Enabled()) {
      if (g->blocksInput) {
        rule.blocks = true;
      } else {
        rule.passThrough = true;
      }
      if (!g->interactable) rule.interactable = false;
    }
  }
  return rule;
}

}  // namespace

bool GroupsInteractable(const SceneObject& o) { return RuleFor(o).interactable; }

bool IsModal(const ResolvedRect& r) { return r.look && r.look->Enabled() && r.look->backdrop; }

bool StopsTouches(const ResolvedRect& r) {
  if (r.isCanvas) return false;
  GroupRule rule = RuleFor(*r.object);
  if (!r.canvasEnabled || rule.passThrough) return false;
  if (const Button* b = r.object->Get<Button>(); b && b->Enabled()) return true;
  const Image* image = r.object->Get<Image>();
  return IsModal(r) || rule.blocks || (image && image->Enabled() && image->raycastTarget);
}

TouchHit HitTest(const std::vector<ResolvedRect>& drawingOrder, Vec2 point) {
  for (auto it = drawingOrder.rbegin(); it != drawingOrder.rend(); ++it) {
    const ResolvedRect& r = *it;
    if (!r.active || r.isCanvas) continue;
    const bool inside = r.rect.Contains(point);
    // A modal panel's backdrop covers the canvas: the panel takes what its buttons do not.
    const bool onBackdrop = IsModal(r) && r.canvas.Contains(point);
    if (!inside && !onBackdrop) continue;
    if (!StopsTouches(r)) continue;
    Button* button = r.object->Get<Button>();
    if (inside && button && button->Enabled()) {
      // A button that cannot be pressed just now still takes the touch.
      const bool pressable = button->interactable && GroupsInteractable(*r.object);
      return {r.object, pressable ? button : nullptr};
    }
    return {r.object, nullptr};
  }
  return {};
}

TouchHit TouchRouter::HitTest(Engine& engine, Vec2 point) {
  return engine::HitTest(resolver_.Resolve(engine), point);
}

namespace {

// A held control can go on being held while its button could be pressed.
bool CanHold(const Button& b) {
  return b.Enabled() && b.interactable && b.HasObject() && b.Object().IsActive() &&
         GroupsInteractable(b.Object());
}

}  // namespace

bool TouchRouter::Pressed(const Button& button) const {
  for (const Track& t : tracks_) {
    if (t.tracking && t.pressed.get() == &button && (t.holding || !t.cancelled)) return true;
  }
  return false;
}

void TouchRouter::Lift(Track& track) {
  Button* button = track.pressed.get();
  const bool wasHolding = track.holding;
  track.holding = false;
  if (!wasHolding || !button) return;
  // A listener may change the list (or destroy the button): run a copy.
  std::vector<Listener> listeners = button->onUp;
  for (const Listener& l : listeners) l.Invoke();
}

void TouchRouter::Follow(Engine& engine, int finger) {
  const InputState& input = engine.Input();
  Track& track = tracks_[static_cast<size_t>(finger)];
  const Vec2 at = input.FingerPosition(finger);
  if (input.FingerPressed(finger)) {
    track.tracking = true;
    track.cancelled = false;
    track.holding = false;
    track.pressAt = at;
    track.pressed = HitTest(engine, at).button;
    if (Button* b = track.pressed.get(); b && !b->onDown.empty()) {
      track.holding = true;
      std::vector<Listener> listeners = b->onDown;
      for (const Listener& l : listeners) l.Invoke();
    }
    return;
  }
  if (!track.tracking) return;
  if (track.holding && (!track.pressed || !CanHold(*track.pressed))) {
    // The control went away under the finger: its touch ends there, with no click.
    Lift(track);
    track.pressed.Reset();
  }
  if (glm::length(at - track.pressAt) >= kClickSlop) track.cancelled = true;
  if (finger == InputState::kPrimary && input.PointerDelta().x != 0.0f) {
    for (const ScrollView* view : engine.scrollViews) {
      if (view->Dragging() && view->HasObject() && view->Object().IsActive())
        track.cancelled = true;
    }
  }
  if (!input.FingerReleased(finger)) return;
  track.tracking = false;
  Lift(track);
  Button* button = track.pressed.get();
  track.pressed.Reset();
  if (track.cancelled || !button) return;
  // The release must land on the same button: something may have opened over it meanwhile.
  if (HitTest(engine, at).button == button) button->Click();
}

void TouchRouter::PressBackButton(Engine& engine) {
  const std::vector<ResolvedRect>& order = resolver_.Resolve(engine);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!it->active || it->isCanvas) continue;
    Button* b = it->object->Get<Button>();
    if (!b || !b->backKey || !b->Enabled()) continue;
    if (engine::HitTest(order, it->rect.Center()).button != b) continue;
    b->Click();
    return;
  }
}

void TouchRouter::OnInputStep(Engine& engine) {
  for (int i = 0; i < InputState::kFingers; ++i) Follow(engine, i);
  if (engine.Input().KeyDown(kBackKey)) PressBackButton(engine);
}

}  // namespace engine
