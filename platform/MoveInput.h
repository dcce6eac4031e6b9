#pragma once
// The player's move input in a live world: a 2D vector relative to the camera, x to the right and
// y forward, each -1..1, of length at most 1. Three sources set it and one reads it:
//   - the scenario runner's `move X Y` and an on-screen move pad call Set(), and the value stays
//     until the next Set() (Set(0, 0) stops);
//   - the keys W A S D, held in the engine's input, add their directions on top each frame;
//   - the player's controller reads Current() once a frame.
// Kept by the running engine like LiveWorld's switch: a new engine starts at rest.

#include "engine/math.h"

namespace platform {

class MoveInput {
 public:
  MoveInput() = delete;
  // Components outside -1..1 are clamped; a component that is not a number counts as 0. Needs a
  // running engine.
  static void Set(engine::Vec2 move);
  // What Set() left (at rest when no engine runs).
  static engine::Vec2 Get();
  // The set value plus the W A S D keys held this frame, scaled down to length 1 when longer.
  // Reads the current engine's input.
  static engine::Vec2 Current();
};

}  // namespace platform
