#pragma once
// A person's mouse, touches and keys as the engine's input. Events gathered between two steps are
// handed over just before the next one:
//   - the left mouse button and each touch are fingers (engine/input.h), in reference-canvas
//     coordinates through the letterbox: the mouse is finger 0, a touch takes the lowest free
//     finger (0 when the mouse is up and no other touch holds it) until it comes up; touches
//     beyond the engine's fingers are left out. SDL's mouse events made from touches are left
//     out too, so a touch is not counted twice. Touch routing, the move pad and the look pad
//     follow each finger on its own;
//   - the events are folded per finger: only the latest position and the last press and release
//     matter, so a finger hands the engine at most a few events a step however many arrive, and
//     a finger's events wait while the engine has not yet taken the last ones (a click is a
//     press in one step and a release in the next). A flood of events cannot queue up: what the
//     window holds, and what it hands over, stays bounded;
//   - keys go in under their own names ("W", "J", "Escape", "1"), held while the key is down; a
//     key pressed and let go between two steps is down for one step.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>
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
  using Action = engine::InputState::PointerAction;
  static constexpr int kFingers = engine::InputState::kFingers;
  // A finger's folded events: at most a move and a release of a finger held from before, then a
  // press, a move and a release.
  static constexpr std::size_t kMostEvents = 5;
  // Key events kept between two steps; a flood beyond them is left out (the keys' state stays
  // whole: a key that went down still comes up, see Handle).
  static constexpr std::size_t kMostKeyEvents = 256;

  // A mouse, touch or key event. `pixelsPerPoint` converts window points into the renderer's
  // pixels (the letterbox's window size is in those pixels).
  void Handle(const SDL_Event& e, const engine::LayoutSpace& box, engine::Vec2 pixelsPerPoint);
  // Just before a step: hands over what was gathered since the last one.
  void Flush(engine::Engine& engine);

  // What finger `f` holds back for the engine (for tests).
  std::size_t Pending(int f) const;

 private:
  struct Event {
    Action kind;
    engine::Vec2 at;
  };
  struct Finger {
    bool mouse = false;   // the mouse holds it
    bool touch = false;   // a touch holds it
    SDL_FingerID id = 0;  // which touch
    std::array<Event, kMostEvents> events{};
    std::size_t count = 0;
    void Fold(Action kind, engine::Vec2 at);
  };
  Finger* TouchFinger(SDL_FingerID id);
  Finger* FreeFinger();
  void Key(const SDL_KeyboardEvent& key);

  std::array<Finger, kFingers> fingers_{};
  // Down and up since the last step: a key down and up again between two steps is down for one.
  KeyFold keys_;
  std::size_t keyEvents_ = 0;
  // Keys whose release came past kMostKeyEvents this step: each goes in once.
  std::vector<std::string> lateReleases_;
};

}  // namespace app::window
