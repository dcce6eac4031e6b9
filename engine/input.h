#pragma once
// Input of one frame: keys that went down, keys held, and the fingers on the screen in screen
// pixels, origin at the bottom left. Finger 0 is the primary pointer (the mouse's left button or
// the first touch): the Pointer* accessors are finger 0's. Fingers 1 .. kFingers - 1 are further
// touches; each has its own queue and its own state, so one finger can hold a pad while another
// taps a button.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class InputState {
 public:
  static constexpr int kFingers = 5;
  static constexpr int kPrimary = 0;

  // Requests between frames, applied in the next frame's input step.
  void PressKey(const std::string& key);  // down in the next frame, held during it
  void HoldKey(const std::string& key);   // down, then held until released
  void ReleaseKey(const std::string& key);
  enum class PointerAction { Down, Move, Up };
  // One event per finger per frame, in order. A finger outside 0 .. kFingers - 1 is ignored.
  void QueueFinger(int finger, PointerAction action, Vec2 position = {});
  void QueuePointer(PointerAction action, Vec2 position = {}) {
    QueueFinger(kPrimary, action, position);
  }
  // Events of `finger` not yet applied (0 for a finger outside the range).
  size_t Queued(int finger) const;

  // Step 2 of a frame.
  void BeginFrame();

  bool KeyDown(const std::string& key) const;
  bool KeyHeld(const std::string& key) const;

  // Finger `i`'s state this frame; a finger outside the range is never held.
  bool FingerHeld(int i) const { return Valid(i) && fingers_[Index(i)].held; }
  bool FingerPressed(int i) const { return Valid(i) && fingers_[Index(i)].pressed; }
  bool FingerReleased(int i) const { return Valid(i) && fingers_[Index(i)].released; }
  Vec2 FingerPosition(int i) const { return Valid(i) ? fingers_[Index(i)].at : Vec2(0.0f); }
  Vec2 FingerDelta(int i) const { return Valid(i) ? fingers_[Index(i)].delta : Vec2(0.0f); }

  bool PointerHeld() const { return FingerHeld(kPrimary); }
  bool PointerPressed() const { return FingerPressed(kPrimary); }
  bool PointerReleased() const { return FingerReleased(kPrimary); }
  Vec2 PointerPosition() const { return FingerPosition(kPrimary); }
  Vec2 PointerDelta() const { return FingerDelta(kPrimary); }

 private:
  static bool Valid(int i) { return i >= 0 && i < kFingers; }
  static size_t Index(int i) { return static_cast<size_t>(i); }
  static bool Contains(const std::vector<std::string>& v, const std::string& k);
  std::vector<std::string> queuedPress_, queuedHold_, queuedRelease_;
  std::vector<std::string> down_, held_, heldUntilRelease_, pressedLastFrame_;
  struct PointerEvent {
    PointerAction action;
    Vec2 position;
  };
  struct Finger {
    std::deque<PointerEvent> queue;
    bool held = false, pressed = false, released = false;
    Vec2 at{0.0f}, delta{0.0f};
    void Apply();
  };
  std::array<Finger, kFingers> fingers_;
};

}  // namespace engine
