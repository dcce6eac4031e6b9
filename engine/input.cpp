/*
 * Turns requests queued between frames into the key and pointer state of one frame. BeginFrame
 * empties the key queues but takes a single pointer event, and the queries then give the same
 * answers until its next call.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

bool InputState::Contains(const std::vector<std::string>& v, const std::string& k) {
  return std::find(v.begin(), v.end(), k) != v.end();
}

void InputState::PressKey(const std::string& key) { queuedPress_.push_back(key); }
void InputState::HoldKey(const std::string& key) { queuedHold_.push_back(key); }
void InputState::ReleaseKey(const std::string& key) { queuedRelease_.push_back(key); }

void InputState::QueuePointer(PointerAction action, Vec2 position) {
  pointerQueue_.push_back({action, position});
}

void InputState::BeginFrame() {
  down_.clear();
  // Keys pressed for one frame are released now.
  for (auto& k : pressedLastFrame_) {
    // A key that HoldKey has also claimed stays held; a plain press ends here.
    if (!Contains(heldUntilRelease_, k)) std::erase(held_, k);
  }
  pressedLastFrame_.clear();
  // Releases come before presses, so a held key released and pressed again between two frames
  // counts as newly down.
  for (auto& k : queuedRelease_) {
    std::erase(heldUntilRelease_, k);
    std::erase(held_, k);
  }
  auto press = [&](const std::string& k) {
    // A key already held is not reported down again, so PressKey and HoldKey together give one
    // KeyDown.
    if (!Contains(held_, k)) {
      down_.push_back(k);
      held_.push_back(k);
    }
  };
  for (auto& k : queuedPress_) {
    press(k);
    pressedLastFrame_.push_back(k);
  }
  for (auto& k : queuedHold_) {
    press(k);
    if (!Contains(heldUntilRelease_, k)) heldUntilRelease_.push_back(k);
  }
  queuedPress_.clear();
  queuedHold_.clear();
  queuedRelease_.clear();

  pointerPressed_ = false;
  pointerReleased_ = false;
  pointerDelta_ = Vec2(0.0f);
  if (!pointerQueue_.empty()) {
    PointerEvent e = pointerQueue_.front();
    pointerQueue_.pop_front();
    switch (e.action) {
      case PointerAction::Down:
        // A second Down without an Up moves the pointer but is no new press.
        pointerPressed_ = !pointerHeld_;
        pointerHeld_ = true;
        pointerDelta_ = Vec2(0.0f);
        pointer_ = e.position;
        break;
      case PointerAction::Move:
        pointerDelta_ = e.position - pointer_;
        pointer_ = e.position;
        break;
      case PointerAction::Up:
        // The event's position is ignored, so the pointer stays where the last Down or Move put
        // it.
        pointerReleased_ = pointerHeld_;
        pointerHeld_ = false;
        break;
    }
  }
}

bool InputState::KeyDown(const std::string& key) const { return Contains(down_, key); }
bool InputState::KeyHeld(const std::string& key) const { return Contains(held_, key); }

}  // namespace engine
