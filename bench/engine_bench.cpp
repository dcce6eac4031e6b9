// The cost of one engine frame against the bare calls it is made of: 1,000 behaviours, each with
// a frame update doing trivial work, and 100 routines resumed every frame (EngineFrame), beside a
// loop making the same number of virtual calls through engine::Behaviour* and nothing else
// (EngineBareLoop): the 1,000 workers' frame updates on the very same objects, and 100 empty calls
// standing in for the routine resumes. Each iteration is one frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_behaviours.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

constexpr int kBehaviours = 1000;
constexpr int kRoutines = 100;
constexpr double kFrame = 1.0 / 60.0;

struct WorkerScene {
  engine::Engine engine;
  std::vector<engine::Behaviour*> workers;

  WorkerScene() {
    engine::BuildList list;
    list.Add("Bench", [this](engine::Scene& s) {
      for (int i = 0; i < kBehaviours; ++i) {
        auto& w = s.Create("Worker").Add<bench::Worker>();
        w.withRoutine = i % (kBehaviours / kRoutines) == 0;
        workers.push_back(&w);
      }
    });
    engine.SetBuildList(std::move(list));
    engine.Start(0);
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // warm: starts done, routines running
  }
};

void EngineFrame(benchmark::State& state) {
  WorkerScene scene;
  for (auto _ : state) scene.engine.Step(kFrame);
  state.counters["routines"] = static_cast<double>(scene.engine.RunningRoutines());
  state.counters["behaviours"] = static_cast<double>(scene.workers.size());
}
BENCHMARK(EngineFrame);

void EngineBareLoop(benchmark::State& state) {
  WorkerScene scene;
  std::vector<std::shared_ptr<bench::Idle>> idle;
  std::vector<engine::Behaviour*> resumes;
  for (int i = 0; i < kRoutines; ++i) {
    idle.push_back(std::make_shared<bench::Idle>());
    resumes.push_back(idle.back().get());
  }
  for (auto _ : state) {
    bench::CallFrames(scene.workers);
    bench::CallIKPasses(resumes);
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = static_cast<double>(scene.workers.size() + resumes.size());
}
BENCHMARK(EngineBareLoop);

}  // namespace
