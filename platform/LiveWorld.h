#pragma once
// Whether the melee and horse stand-ins simulate. Off, the world is scripted: nothing moves by
// itself and only world events change it (every headless run unless its script says
// `world live`). On, characters walk and fall, enemies fight and the cameras follow; the window
// front-end always turns it on. Process-wide, like the game's own state: a run sets it before the
// first scene loads, and Reset() puts it back for the next run or test.

namespace platform {

class LiveWorld {
 public:
  LiveWorld() = delete;
  static bool Enabled();
  static void SetEnabled(bool live);
  // Scripted again, with the move input at rest.
  static void Reset();
};

}  // namespace platform
