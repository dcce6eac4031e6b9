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
// A click is a press and a release over the same button, with the pointer never more than
// 10 reference pixels from where it went down; it fires on the release. A press during which a
// scroll view drags its content gives no click.

#include <vector>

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

  // The touch at `point` over the loaded scenes as they stand.
  TouchHit HitTest(Engine& engine, Vec2 point);

  // Engine use, in the input step after the scroll views have taken the pointer: follows the
  // primary pointer and clicks a button on a release that completes a click.
  void OnInputStep(Engine& engine);

 private:
  LayoutResolver resolver_;
  bool tracking_ = false;  // the pointer went down and has not come up
  bool cancelled_ = false;
  Vec2 pressAt_{0.0f};
  Ref<Button> pressed_;
};

}  // namespace engine
