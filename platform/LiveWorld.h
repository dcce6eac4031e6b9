#pragma once
// Whether the melee and horse stand-ins simulate. Off, the world is scripted: nothing moves by
// itself and only world events change it (every headless run unless its script says
// `world live`). On, characters walk and fall, enemies fight and the cameras follow; the window
// front-end always turns it on. The switch belongs to the running engine (an engine service): a
// run turns it on right after making its engine, before the first scene loads, and it goes with
// that engine, so a second engine in the same process starts scripted. The stand-ins that
// simulate (MeleeController, MeleeEnemyAI, MeleeCharacter, MeleeCamera, HorseController) each ask
// Enabled().

namespace platform {

class LiveWorld {
 public:
  LiveWorld() = delete;
  // False when no engine runs.
  static bool Enabled();
  // Needs a running engine (a programming error otherwise).
  static void SetEnabled(bool live);
};

}  // namespace platform
