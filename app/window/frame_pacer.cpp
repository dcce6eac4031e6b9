#include "app/window/frame_pacer.h"

namespace app::window {

int FramePacer::StepsDue(double now) {
  // Step n is due at start + n / 60 (the first, n = 0, at once).
  int due = 0;
  while (due < kMaxCatchUp && now >= Due(taken_) - 1e-9) {
    ++taken_;
    ++due;
  }
  if (now - Due(taken_) > kStep * kMaxCatchUp) Restart(now);
  return due;
}

double FramePacer::SecondsUntilNext(double now) const {
  double wait = Due(taken_) - now;
  return wait > 0 ? wait : 0;
}

void FramePacer::Restart(double now) {
  start_ = now;
  taken_ = 0;
}

}  // namespace app::window
