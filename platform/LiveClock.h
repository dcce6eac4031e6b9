#pragma once
// The live world's own time: the engine's scaled game time less every hit-stop so far. A blow
// that lands stops the live world for a moment (HitStop) so the hit is felt: the characters, the
// horse and their timers stand still while the engine's clock, the UI and the traces run on. The
// engine's time scale is never touched.
//
// The stand-ins read Now() and Delta() instead of the engine's time. It advances once per frame
// of the current engine (the first read of a frame brings it up to date); its state is an engine
// service, so it starts again with a new engine.

namespace platform {

class LiveClock {
 public:
  LiveClock() = delete;
  // How long a landed blow stops the live world.
  static constexpr double kHitStopSeconds = 0.06;
  // Live time in seconds, and how far it moved this frame (0 in a hit-stop or a pause).
  static double Now();
  static double Delta();
  // The live world stops from now for `seconds` (an overlapping stop lasts to the later end).
  static void HitStop(double seconds);
  // In a hit-stop this frame: the engine's time moved on, the live world's did not.
  static bool Stopped();
  // Seconds of live time lost to hit-stops so far.
  static double Lost();
};

}  // namespace platform
