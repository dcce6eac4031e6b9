/*
 * Turns input queued between frames into the key and finger state that one frame sees. Key
 * requests wait in three lists until BeginFrame applies them all at once, while each finger gives
 * up a single event per frame, so a tap queued as Down and Up spans two frames. Queries read what
 * the last BeginFrame left.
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

void InputState::QueueFinger(int finger, PointerAction action, Vec2 position) {
  if (!Valid(finger)) return;
  fingers_[Index(finger)].queue.push_back({action, position});
}

size_t InputState::Queued(int finger) const {
  return Valid(finger) ? fingers_[Index(finger)].queue.size() : 0;
}

void InputState::Finger::Apply() {
  pressed = false;
  released = false;
  delta = Vec2(0.0f);
  if (queue.empty()) return;
  PointerEvent e = queue.front();
  queue.pop_front();
  switch (e.action) {
    case PointerAction::Down:
      // A second Down while held moves the finger without a new press, and delta stays zero.
      pressed = !held;
      held = true;
      at = e.position;
      break;
    case PointerAction::Move:
      // Measured from the last Down or Move: (100, 50) to (130, 50) gives (30, 0).
      delta = e.position - at;
      at = e.position;
      break;
    case PointerAction::Up:
      released = held;
      held = false;
      break;
  }
}

void InputState::BeginFrame() {
  down_.clear();
  // Keys pressed for one frame are released now.
  for (auto& k : pressedLastFrame_) {
    // A key that HoldKey also holds outlives its one-frame press.
    if (!Contains(heldUntilRelease_, k)) std::erase(held_, k);
  }
  pressedLastFrame_.clear();
  // Releases go before presses, so a held key released and pressed in the same batch stays held
  // and counts as down again.
  for (auto& k : queuedRelease_) {
    std::erase(heldUntilRelease_, k);
    std::erase(held_, k);
  }
  auto press = [&](const std::string& k) {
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

  for (Finger& f : fingers_) f.Apply();
}

bool InputState::KeyDown(const std::string& key) const { return Contains(down_, key); }
bool InputState::KeyHeld(const std::string& key) const { return Contains(held_, key); }

}  // namespace engine
