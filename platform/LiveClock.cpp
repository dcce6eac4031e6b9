#include "platform/LiveClock.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/services.h"

namespace platform {

namespace {

// Kept by the running engine, so a new engine starts its live time afresh.
struct LiveClockState {
  std::uint64_t frame = 0;
  double lost = 0;       // live time lost to hit-stops
  double delta = 0;      // this frame's live delta
  double stopFrom = 0;   // engine time the latest stop began
  double stopUntil = 0;  // and ends
  bool stopped = false;
  bool valid = false;  // brought up to `frame`
};

// Brings the clock up to the current engine's frame: the part of the frame's span that lies in a
// stop is lost.
// Null when no engine runs.
LiveClockState* Update() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return nullptr;
  LiveClockState& state = engine::Services::Current().Get<LiveClockState>();
  const engine::Clock& clock = e->GetClock();
  if (state.valid && clock.Frame() == state.frame) return &state;
  state.valid = true;
  state.frame = clock.Frame();
  const double now = clock.Time();
  const double dt = clock.DeltaTime();
  const double overlap =
      std::max(0.0, std::min(now, state.stopUntil) - std::max(now - dt, state.stopFrom));
  state.lost += overlap;
  state.delta = std::max(0.0, dt - overlap);
  state.stopped = dt > 0 && state.delta <= 1e-9;
  return &state;
}

}  // namespace

double LiveClock::Now() {
  const LiveClockState* state = Update();
  return state ? engine::Engine::Current().GetClock().Time() - state->lost : 0.0;
}

double LiveClock::Delta() {
  const LiveClockState* state = Update();
  return state ? state->delta : 0.0;
}

bool LiveClock::Stopped() {
  const LiveClockState* state = Update();
  return state && state->stopped;
}

double LiveClock::Lost() {
  const LiveClockState* state = Update();
  return state ? state->lost : 0.0;
}

void LiveClock::HitStop(double seconds) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e || !(seconds > 0)) return;
  LiveClockState& state = *Update();
  const double now = e->GetClock().Time();
  if (now >= state.stopUntil) state.stopFrom = now;
  state.stopUntil = std::max(state.stopUntil, now + std::min(seconds, 1.0));
}

}  // namespace platform
