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

void TouchRouter::OnInputStep(Engine& engine) {
  const InputState& input = engine.Input();
  const Vec2 at = input.PointerPosition();
  if (input.PointerPressed()) {
    tracking_ = true;
    cancelled_ = false;
    pressAt_ = at;
    pressed_ = HitTest(engine, at).button;
    return;
  }
  if (!tracking_) return;
  if (glm::length(at - pressAt_) >= kClickSlop) cancelled_ = true;
  if (input.PointerDelta().x != 0.0f) {
    for (const ScrollView* view : engine.scrollViews) {
      if (view->Dragging() && view->HasObject() && view->Object().IsActive()) cancelled_ = true;
    }
  }
  if (!input.PointerReleased()) return;
  tracking_ = false;
  Button* button = pressed_.get();
  pressed_.Reset();
  if (cancelled_ || !button) return;
  // The release must land on the same button: something may have opened over it meanwhile.
  if (HitTest(engine, at).button == button) button->Click();
}

}  // namespace engine
