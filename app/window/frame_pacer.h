#pragma once
// Keeps fixed 1/60 s game steps in time with the wall clock: 60 steps for every second that
// passes. The clock is injected (seconds, any origin), so the pacing is tested without waiting.
//
// A person's window asks StepsDue() each loop, runs that many steps and draws once; a script asks
// for one step at a time and waits SecondsUntilNext() before it. When the game falls far behind
// (the machine was busy, the window was dragged) the schedule starts again from now instead of
// racing to catch up: at most kMaxCatchUp steps are run at once.

#include <cstdint>

namespace app::window {

class FramePacer {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxCatchUp = 4;

  explicit FramePacer(double now) : start_(now) {}

  // Steps whose time has come at `now` (0 .. kMaxCatchUp), counted as taken.
  int StepsDue(double now);
  // Seconds from `now` until the next step is due; 0 when it is due already.
  double SecondsUntilNext(double now) const;
  // One step taken (for callers that step one at a time).
  void Took() { ++taken_; }
  // Whether the step after the ones taken is already late at `now` by more than one step: a
  // script then skips drawing a frame to keep up.
  bool Behind(double now) const { return Late(now) > kStep; }
  // Seconds by which the next step is overdue at `now` (negative: not due yet).
  double Late(double now) const { return now - Due(taken_); }
  // The schedule starts again: the next step is due at `now`.
  void Restart(double now);

 private:
  double Due(std::uint64_t step) const { return start_ + static_cast<double>(step) * kStep; }

  double start_;
  std::uint64_t taken_ = 0;
};

}  // namespace app::window
