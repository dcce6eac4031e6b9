// One frame of a weapon trail (sampling, smoothing, pruning and the mesh build) at a steady
// number of smoothed points, the game's trail (TrailFrame) beside the straightforward version in
// naive_trail.cpp that makes fresh vectors every frame (TrailNaive). The sword circles in twelve
// steps a turn, so every frame appends a sample; the life time is chosen so that the smoothed list
// holds about the wanted number. TrailFrame/0 is the same engine frame with the trail switched
// off: subtract it for the trail's own cost. "per_point" is the time per frame divided by the
// smoothed points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/naive_trail.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/scene_object.h"
#include "game/effects/MeleeWeaponTrail.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

template <class Trail>
struct SwordScene {
  engine::Engine engine;
  engine::SceneObject* sword = nullptr;
  Trail* trail = nullptr;
  int frame = 0;

  explicit SwordScene(int smoothed) {
    engine::BuildList list;
    list.Add("Bench", [](engine::Scene&) {});
    engine.SetBuildList(std::move(list));
    engine.Start(0);
    engine::SceneObject& cam = engine::Objects::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.Add<engine::Camera>();
    sword = &engine::Objects::Create("Sword");
    engine::SceneObject& base = engine::Objects::Create("Sword._base", sword);
    engine::SceneObject& tip = engine::Objects::Create("Sword._tip", sword);
    tip.SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
    auto t = std::make_shared<Trail>();
    t->_base = base;
    t->_tip = tip;
    t->_material = std::make_shared<engine::Material>("Trail");
    t->_colors = {{1, 1, 1, 1}, {0.5f, 0.7f, 1, 0.5f}, {0, 0, 1, 0}};
    t->_sizes = {0.2f, 0.0f};
    // Five smoothed entries per sample with the default subdivisions, one sample a frame.
    t->_lifeTime = static_cast<float>((smoothed / 5 - 0.1) * kDt);
    t->_use = smoothed > 0;
    trail = t.get();
    sword->Attach(t);
    for (int k = 0; k < 240; ++k) Frame();  // warm
  }

  void Frame() {
    float a = static_cast<float>(frame++ % 12) * (6.2831853f / 12.0f);
    sword->SetPosition(engine::Vec3(std::cos(a), 1.0f, std::sin(a)));
    engine.Step(kDt);
  }
};

template <class Trail>
void RunTrail(benchmark::State& state) {
  SwordScene<Trail> scene(static_cast<int>(state.range(0)));
  double smoothed = 0;
  for (auto _ : state) {
    scene.Frame();
    smoothed += static_cast<double>(scene.trail->SmoothedPoints().size());
    benchmark::DoNotOptimize(scene.trail->TrailMesh()->Vertices().data());
  }
  state.counters["smoothed"] = smoothed / static_cast<double>(state.iterations());
  state.counters["per_point"] =
      benchmark::Counter(smoothed, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TrailFrame(benchmark::State& state) { RunTrail<game::MeleeWeaponTrail>(state); }
void TrailNaive(benchmark::State& state) { RunTrail<bench::NaiveWeaponTrail>(state); }

BENCHMARK(TrailFrame)->Arg(0)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrailNaive)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
