// The whole live demo, in process: a fresh data folder, the menus, and the bot winning all ten
// levels in the live world, narration written to nowhere. Reports simulated seconds of play per
// second of wall time ("speedup"), for the usual frame of 1/60 s and for a coarse frame of 0.1 s
// (the character controller holds at 9 m/s even then).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ostream>
#include <streambuf>

#include "app/demo.h"

namespace {

// An output stream that keeps nothing.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_LiveDemoWholeRun(benchmark::State& state) {
  const double frame = state.range(0) == 0 ? 1.0 / 60.0 : 0.1;
  NullBuffer nothing;
  std::ostream out(&nothing);
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    app::DemoResult result;
    auto begin = std::chrono::steady_clock::now();
    int status = app::RunDemo({}, out, app::DemoOptions{/*live=*/true, frame}, &result);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (status != 0) {
      state.SkipWithError("the bot did not win all ten levels");
      return;
    }
    simulated += result.simulatedSeconds;
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["speedup"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_LiveDemoWholeRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
