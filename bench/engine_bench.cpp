// The cost of one engine frame against the bare calls it is made of: 1,000 behaviours, each
// with a frame update doing trivial work, and 100 routines resumed every frame, beside a loop
// making the same 1,100 virtual calls and nothing else.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

constexpr int kBehaviours = 1000;
constexpr int kRoutines = 100;
constexpr double kFrame = 1.0 / 60.0;

class Worker : public engine::Behaviour {
 public:
  bool withRoutine = false;
  long frames = 0;
  long resumes = 0;
  void OnStart() override {
    if (withRoutine) StartRoutine(EveryFrame());
  }
  void OnFrame() override { ++frames; }

 private:
  engine::Routine EveryFrame() {
    for (;;) {
      co_await engine::WaitNextFrame();
      ++resumes;
    }
  }
};

void EngineFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::BuildList list;
  list.Add("Bench", [](engine::Scene& s) {
    for (int i = 0; i < kBehaviours; ++i) {
      s.Create("Worker").Add<Worker>().withRoutine = i % (kBehaviours / kRoutines) == 0;
    }
  });
  engine.SetBuildList(std::move(list));
  engine.Start(0);
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // warm: starts done, routines running
  for (auto _ : state) engine.Step(kFrame);
  state.counters["routines"] = static_cast<double>(engine.RunningRoutines());
}
BENCHMARK(EngineFrame);

struct Callee {
  virtual ~Callee() = default;
  virtual void Call() {}
};

void BareVirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<Callee>> callees;
  for (int i = 0; i < kBehaviours + kRoutines; ++i) callees.push_back(std::make_unique<Callee>());
  for (auto _ : state) {
    for (auto& c : callees) {
      Callee* p = c.get();
      benchmark::DoNotOptimize(p);  // keeps the call virtual
      p->Call();
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BareVirtualCalls);

}  // namespace
