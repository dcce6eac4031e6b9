#pragma once
// Input of one frame: keys that went down, keys held, and the primary pointer (touch or left
// mouse button) in screen pixels, origin at the bottom left.

#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class InputState {
 public:
  // Requests between frames, applied in the next frame's input step.
  void PressKey(const std::string& key);  // down in the next frame, held during it
  void HoldKey(const std::string& key);   // down, then held until released
  void ReleaseKey(const std::string& key);
  enum class PointerAction { Down, Move, Up };
  void QueuePointer(PointerAction action, Vec2 position = {});  // one per frame, in order

  // Step 2 of a frame.
  void BeginFrame();

  bool KeyDown(const std::string& key) const;
  bool KeyHeld(const std::string& key) const;
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerPressed() const { return pointerPressed_; }
  bool PointerReleased() const { return pointerReleased_; }
  Vec2 PointerPosition() const { return pointer_; }
  Vec2 PointerDelta() const { return pointerDelta_; }

 private:
  static bool Contains(const std::vector<std::string>& v, const std::string& k);
  std::vector<std::string> queuedPress_, queuedHold_, queuedRelease_;
  std::vector<std::string> down_, held_, heldUntilRelease_, pressedLastFrame_;
  struct PointerEvent {
    PointerAction action;
    Vec2 position;
  };
  std::deque<PointerEvent> pointerQueue_;
  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
  Vec2 pointer_{0.0f}, pointerDelta_{0.0f};
};

}  // namespace engine
