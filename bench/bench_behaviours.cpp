#include "bench/bench_behaviours.h"

#include <benchmark/benchmark.h>

namespace bench {

void Worker::OnStart() {
  if (withRoutine) StartRoutine(EveryFrame());
}

void Worker::OnFrame() { ++frames; }

engine::Routine Worker::EveryFrame() {
  for (;;) {
    co_await engine::WaitNextFrame();
    ++resumes;
  }
}

void Idle::OnIKPass() {}

// The pointer is laundered before each call: the compiler cannot know the class behind it, so
// every call stays an indirect call through the behaviour's table of functions.
void CallFrames(const std::vector<engine::Behaviour*>& behaviours) {
  for (engine::Behaviour* b : behaviours) {
    benchmark::DoNotOptimize(b);
    b->OnFrame();
  }
}

void CallIKPasses(const std::vector<engine::Behaviour*>& behaviours) {
  for (engine::Behaviour* b : behaviours) {
    benchmark::DoNotOptimize(b);
    b->OnIKPass();
  }
}

}  // namespace bench
