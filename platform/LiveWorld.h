#pragma once
// What a world runs, decided here and nowhere else. A scripted world (every headless run unless
// its script says `world live`) has nothing move by itself: only world events change it. A live
// world (the window front-end always) has characters walk and fall, enemies fight and the cameras
// follow. Each stand-in that simulates reads its own switch of Runs() (MeleeController,
// MeleeEnemyAI, MeleeCharacter, MeleeCamera, HorseController, and the runner's `move`); which
// switches a mode turns on is one table in LiveWorld.cpp, so another mode is one more row there.
//
// The mode belongs to the running engine (an engine service): a run sets it right after making
// its engine, before the first scene loads, and it goes with that engine, so a second engine in
// the same process starts scripted.

namespace platform {

// One switch per stand-in that simulates; all off in a scripted world.
struct WorldRuns {
  // MeleeController: the player swings, guards, kicks, rolls, hops, mounts, walks and rides.
  bool playerActs = false;
  // MeleeEnemyAI: enemies fight on their own.
  bool enemiesFight = false;
  // MeleeCharacter: a blow taken stops the world's time for a moment (the hit-stop).
  bool hitStop = false;
  // MeleeCamera: follows the player over the shoulder.
  bool cameraFollows = false;
  // HorseController: mounting needs the rider in reach, and the horse carries its rider.
  bool horseCarries = false;
  // The runner takes `move X Y` (a scripted world refuses it: nothing would walk).
  bool moveInput = false;
};

class LiveWorld {
 public:
  enum class Mode { Scripted, Live };

  LiveWorld() = delete;
  // What the running engine's world runs; a scripted world's when no engine runs.
  static const WorldRuns& Runs();
  // The running engine's mode (Scripted when no engine runs).
  static Mode Current();
  static bool Enabled() { return Current() == Mode::Live; }
  // Needs a running engine (a programming error otherwise).
  static void Set(Mode mode);
  static void SetEnabled(bool live) { Set(live ? Mode::Live : Mode::Scripted); }
};

}  // namespace platform
