#include "platform/LiveClock.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"

namespace platform {

namespace {

struct State {
  const engine::Engine* engine = nullptr;
  std::uint64_t frame = 0;
  double lost = 0;       // live time lost to hit-stops
  double delta = 0;      // this frame's live delta
  double stopFrom = 0;   // engine time the latest stop began
  double stopUntil = 0;  // and ends
  bool stopped = false;
  bool valid = false;  // brought up to `frame`
};
State state;

// Brings the clock up to the current engine's frame: the part of the frame's span that lies in a
// stop is lost.
void Update() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  const engine::Clock& clock = e->GetClock();
  if (e != state.engine) {
    state = State{};
    state.engine = e;
  }
  if (state.valid && clock.Frame() == state.frame) return;
  state.valid = true;
  state.frame = clock.Frame();
  const double now = clock.Time();
  const double dt = clock.DeltaTime();
  const double overlap =
      std::max(0.0, std::min(now, state.stopUntil) - std::max(now - dt, state.stopFrom));
  state.lost += overlap;
  state.delta = std::max(0.0, dt - overlap);
  state.stopped = dt > 0 && state.delta <= 1e-9;
}

}  // namespace

double LiveClock::Now() {
  Update();
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->GetClock().Time() - state.lost : 0.0;
}

double LiveClock::Delta() {
  Update();
  return state.delta;
}

bool LiveClock::Stopped() {
  Update();
  return state.stopped;
}

double LiveClock::Lost() {
  Update();
  return state.lost;
}

void LiveClock::HitStop(double seconds) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e || !(seconds > 0)) return;
  Update();
  const double now = e->GetClock().Time();
  if (now >= state.stopUntil) state.stopFrom = now;
  state.stopUntil = std::max(state.stopUntil, now + std::min(seconds, 1.0));
}

void LiveClock::Reset() { state = State{}; }

}  // namespace platform
