/*
 * Turns input into widget changes: a click runs a button's listeners, and a pointer drag moves the
 * scrollbar linked to a scroll view. Scroll views join a registry while attached, if one is
 * running.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace engine {

Listener Listener::Bound(Behaviour& b, std::string op, std::optional<int> arg) {
  Listener l;
  l.target = Ref<Behaviour>(b);
  l.operation = std::move(op);
  l.intArg = arg;
  return l;
}

Listener Listener::Function(std::function<void()> f) {
  Listener l;
  l.fn = std::move(f);
  return l;
}

void Listener::Invoke() const {
  if (fn) {
    fn();
    return;
  }
  // A plain function wins over a bound target; when the target is gone, the call does nothing.
  if (Behaviour* b = target.get()) b->CallOperation(operation, intArg, objectArg.get());
}

// Not-a-number passes std::clamp unchanged and would stay for good: it leaves the value as it was.
void Image::SetFillAmount(float f) {
  if (!std::isnan(f)) fill_ = std::clamp(f, 0.0f, 1.0f);
}

bool Button::Click() {
  if (!Enabled() || !interactable || !HasObject() || !Object().IsActive()) return false;
  // A listener may change the list (or destroy the button): run a copy.
  std::vector<Listener> listeners = onClick;
  for (auto& l : listeners) l.Invoke();
  // True means the tap was accepted, even with no listeners.
  return true;
}

void Scrollbar::SetValue(float v) {
  if (!std::isnan(v)) value_ = std::clamp(v, 0.0f, 1.0f);
}

void ScrollView::ApplyPointer(bool held, bool pressedThisFrame, Vec2 position) {
  if (!held) {
    dragging_ = false;
    return;
  }
  // The first held step only records the position, so a drag starts without a jump.
  if (pressedThisFrame || !dragging_) {
    dragging_ = true;
    last_ = position;
    return;
  }
  float dx = position.x - last_.x;
  // Updated even when no scrollbar takes the move, so skipped distance never piles up. With 800
  // pixels per value, dragging 80 right takes 0.5 to 0.4.
  last_ = position;
  if (Scrollbar* s = scrollbar.get(); s && dx != 0.0f)
    s->SetValue(s->Value() - dx / pixelsPerValue);
}

void ScrollView::OnAttached() {
  if (auto* views = Registry<ScrollView>::Running()) views->Join(*this);
}

void ScrollView::OnDetached() {
  if (auto* views = Registry<ScrollView>::Running()) views->Leave(*this);
}

}  // namespace engine
