// The contact pass with many colliders. ContactsIdle/M: M solid colliders on rigid bodies, spread
// on a grid 3 m apart so none touches another, plus one moving probe; the pass should cost little
// more than working out which boxes moved. ContactsInTrigger/M: M small colliders resting inside
// one large trigger volume, each in one contact that stays: the pass should grow with the
// contacts that exist. Each iteration is one engine frame (the pass plus an almost empty frame).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ColliderField {
  engine::Engine engine;
  engine::SceneObject* probe = nullptr;

  ColliderField(int count, bool insideTrigger) {
    engine::BuildList list;
    list.Add("Bench", [this, count, insideTrigger](engine::Scene& s) {
      if (insideTrigger) {
        auto& t = s.Create("Trigger").Add<engine::Collider>();
        t.isTrigger = true;
        t.size = {1000, 10, 1000};
      }
      int side = 1;
      while (side * side < count) ++side;
      for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = s.Create("Box" + std::to_string(i));
        o.Add<engine::Collider>();
        o.Add<engine::RigidBody>();
        o.SetPosition({(i % side) * 3.0f, 0, (i / side) * 3.0f});
      }
      probe = &s.Create("Probe");
      probe->Add<engine::Collider>();
      probe->Add<engine::RigidBody>();
    });
    engine.SetBuildList(std::move(list));
    engine.Start(0);
    for (int i = 0; i < 10; ++i) Step();  // warm: contacts begun, scratch lists grown
  }
  void Step() {
    // The probe walks along between rows, touching nothing.
    probe->SetPosition({1.5f + static_cast<float>(engine.GetClock().Frame() % 50), 0, -5});
    engine.Step(kFrame);
  }
};

void ContactsIdle(benchmark::State& state) {
  ColliderField field(static_cast<int>(state.range(0)), false);
  for (auto _ : state) field.Step();
  state.counters["colliders"] = static_cast<double>(field.engine.Colliders().size());
}
BENCHMARK(ContactsIdle)->Arg(128)->Arg(512)->Arg(2048)->Unit(benchmark::kMicrosecond);

void ContactsInTrigger(benchmark::State& state) {
  ColliderField field(static_cast<int>(state.range(0)), true);
  for (auto _ : state) field.Step();
  state.counters["colliders"] = static_cast<double>(field.engine.Colliders().size());
}
BENCHMARK(ContactsInTrigger)->Arg(128)->Arg(512)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
