#pragma once
// The on-screen move pad of the melee controller's controls: a finger that goes down on the pad
// drives the player's move input (MoveInput) until it comes up: the pad's centre is rest, its
// edge full speed, a vector of length at most 1. The pad owns that finger: others (the look pad,
// the action buttons) neither start nor move its drag meanwhile. A press starts a drag only where
// touch routing reaches the pad itself, so what lies on top of it keeps its touches. Lifting the
// finger, or the pad going away (hidden with the controls, disabled), stops the move.

#include <memory>

#include "engine/behaviour.h"
#include "engine/layout.h"
#include "engine/math.h"

namespace platform {

class MovePad : public engine::Behaviour {
 public:
  // The move input for a finger at `point` on a pad whose rectangle is `pad`: the offset from its
  // centre over half its size, cut to length 1 (0 for a pad of no size).
  static engine::Vec2 PadVector(const engine::Rect& pad, engine::Vec2 point);

  bool Dragging() const { return dragging_; }
  int Finger() const { return finger_; }

  void OnFrame() override;
  void OnDisabled() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  // Where touch routing sends a press at `p` to this pad: its rectangle then, else nothing.
  bool TakesPress(engine::Vec2 p);

  bool dragging_ = false;
  int finger_ = 0;
  engine::Rect rect_;
  engine::Vec2 last_{0.0f};
};

}  // namespace platform
