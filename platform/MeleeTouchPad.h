#pragma once
// Stand-in for the look touch pad of the melee controller's on-screen controls: a screen area
// whose pointer drags become the look axes. The game may add a rule that runs after each drag
// has been taken (the training level uses it). When the pad's object carries a layout rectangle,
// a press starts a drag only where touch routing reaches the pad: nothing lies on top of it there.
// The pad owns the finger that started its drag until that finger comes up: other fingers
// (holding the move pad, tapping buttons) neither start nor move its drag meanwhile.

#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace platform {

class MeleeTouchPad : public engine::Behaviour {
 public:
  // Designer-set: the screen area that takes drags (1280 x 720, origin at the bottom left), and
  // how many pixels make a full axis.
  engine::Vec2 areaMin{640.0f, 0.0f};
  engine::Vec2 areaMax{1280.0f, 720.0f};
  float pixelsPerAxis = 100.0f;

  // The game's addition to the drag handler; runs after the deltas have been taken.
  std::function<void()> afterDrag;

  // One drag step by `delta` pixels.
  void Drag(engine::Vec2 delta);
  // The look axes of the last drag step (0 when the pad is not dragged).
  engine::Vec2 Axes() const { return axes_; }
  bool Dragging() const { return dragging_; }
  // The finger that drags the pad (meaningful while Dragging()).
  int Finger() const { return finger_; }

  void OnFrame() override;
  void OnDisabled() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool Inside(engine::Vec2 p) const;
  bool TakesPress(engine::Vec2 p) const;

  engine::Vec2 axes_{0.0f};
  engine::Vec2 last_{0.0f};
  bool dragging_ = false;
  int finger_ = 0;
};

}  // namespace platform
