#pragma once
// A person's mouse and keyboard as the engine's input. Events gathered between two steps are
// handed over just before the next one:
//   - the left mouse button is the primary pointer (press, drag, release), in reference-canvas
//     coordinates through the letterbox; touch routing turns it into clicks. Moves between two
//     steps are merged into the last one, so a fast drag never lags behind the hand;
//   - a press on the on-screen move pad drags the player's move input (the pad's centre is rest,
//     its edge full speed) until the button comes up;
//   - keys go in under their own names ("W", "J", "Escape", "1"), held while the key is down; a
//     key pressed and let go between two steps is down for one step.

#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/key_fold.h"
#include "engine/input.h"
#include "engine/layout.h"
#include "engine/math.h"

namespace engine {
class Engine;
}

namespace app::window {

class InputBridge {
 public:
  // Sets the player's move input (x right, y forward, each -1..1).
  using MoveSink = std::function<void(float x, float y)>;

  // `movePad` names the object whose rectangle is the move pad (none when empty).
  InputBridge(MoveSink move, std::string movePad)
      : move_(std::move(move)), movePad_(std::move(movePad)) {}

  // A mouse or key event. `pixelsPerPoint` converts window points into the renderer's pixels.
  void Handle(const SDL_Event& e, const engine::LayoutSpace& box, engine::Vec2 pixelsPerPoint,
              const std::vector<engine::ResolvedRect>& layout);
  // Just before a step: hands over what was gathered since the last one.
  void Flush(engine::Engine& engine);

  // The move input for a drag at `point` on a pad whose rectangle is `pad`: the offset from its
  // centre over half its size, cut to length 1.
  static engine::Vec2 PadVector(const engine::Rect& pad, engine::Vec2 point);

 private:
  struct Pointer {
    engine::InputState::PointerAction kind;
    engine::Vec2 at;
  };
  MoveSink move_;
  std::string movePad_;
  std::vector<Pointer> pointer_;
  // Down and up since the last step: a key down and up again between two steps is down for one.
  KeyFold keys_;
  bool buttonDown_ = false;
  bool padDrag_ = false;
  engine::Rect pad_;
};

}  // namespace app::window
