#pragma once
// Touch routing: which UI object a touch reaches, and clicks made of a press and a release.
//
// A touch at a point of the reference canvas goes to the top-most UI object under it, in drawing
// order (later in the tree lies on top; every canvas lies above the world): the first active
// object, under an enabled canvas, whose layout rectangle holds the point and that either
//   - has an enabled, interactable button (not under a canvas group that is not interactable):
//     the button gets the touch; or
//   - blocks input: an enabled image that is a raycast target (a full-screen overlay, a panel), a
//     button that cannot be pressed just now, any object under a canvas group with blocking on,
//     or a modal panel (its look has a backdrop: it holds every point of the canvas).
// Nothing below that object is reached. An object under a canvas group with blocking off is
// passed over altogether, buttons included. Captions and texts never stop a touch.
//
// Each finger (engine/input.h) is routed on its own. A click is a press and a release of one
// finger over the same button, with the finger never more than 10 reference pixels from where it
// went down; it fires on the release. A press of the primary pointer during which a scroll view
// drags its content gives no click. A button with hold listeners is a held control: its `onDown`
// runs when a finger goes down on it and its `onUp` when that finger comes up, wherever it has
// moved meanwhile, or as soon as the button can no longer be pressed (hidden, disabled).
//
// The back key presses the top-most button marked `backKey` that a touch at its centre would
// reach: a button under a modal panel or an overlay is passed over.

#include <array>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/layout.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace engine {

class Engine;
class SceneObject;

// What a touch reaches: the object that took it (null: nothing there) and, when that object's
// button gets the touch, the button.
struct TouchHit {
  SceneObject* object = nullptr;
  Button* button = nullptr;
};

// The touch at `point` over rectangles resolved in drawing order.
TouchHit HitTest(const std::vector<ResolvedRect>& drawingOrder, Vec2 point);
// Whether a touch that lands on this object stops there (as a button's or as a blocker's): what
// it is, not whether it is active. Captions, texts and pass-through objects do not.
bool StopsTouches(const ResolvedRect& r);
// A modal panel: its look has a backdrop, and the backdrop takes touches over the whole canvas.
bool IsModal(const ResolvedRect& r);
// No enabled canvas group above the object (itself included) turns interaction off: its button
// can be pressed if the button itself allows it.
bool GroupsInteractable(const SceneObject& o);

class TouchRouter {
 public:
  static constexpr float kClickSlop = 10.0f;  // reference pixels
  static inline const std::string kBackKey = "Escape";

  // The touch at `point` over the loaded scenes as they stand.
  TouchHit HitTest(Engine& engine, Vec2 point);
  // The rectangles the last hit test resolved, in drawing order.
  const std::vector<ResolvedRect>& LastResolved() const { return resolver_.Last(); }
  // Whether a finger holds `button` down (for drawing it pressed): a held control from the press
  // until its finger comes up; any other button while its finger stays within the click's slop.
  bool Pressed(const Button& button) const;

  // Engine use, in the input step after the scroll views have taken the pointer: follows every
  // finger, clicks a button on a release that completes a click, runs the held controls'
  // listeners, and presses the back button when the back key goes down.
  void OnInputStep(Engine& engine);

 private:
  struct Track {
    bool tracking = false;  // the finger went down and has not come up
    bool cancelled = false;
    bool holding = false;  // `pressed` is a held control whose onDown has run
    Vec2 pressAt{0.0f};
    Ref<Button> pressed;
  };
  void Follow(Engine& engine, int finger);
  void Lift(Track& track);
  void PressBackButton(Engine& engine);

  LayoutResolver resolver_;
  std::array<Track, InputState::kFingers> tracks_;
};

}  // namespace engine
