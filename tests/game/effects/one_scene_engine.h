#pragma once
// A fresh engine started on one empty scene, "Test". Objects created during play are activated at
// once and start in the next frame, so a test builds what it needs after construction.

#include <utility>

#include "engine/engine.h"
#include "engine/scene.h"

namespace game::testing {

class OneSceneEngine {
 public:
  OneSceneEngine() {
    engine::BuildList list;
    list.Add("Test", [](engine::Scene&) {});
    engine_.SetBuildList(std::move(list));
    engine_.Start(0);
  }
  OneSceneEngine(const OneSceneEngine&) = delete;
  OneSceneEngine& operator=(const OneSceneEngine&) = delete;

  engine::Engine& Get() { return engine_; }
  // Runs `frames` frames of `dt` seconds each.
  void Step(double dt = 1.0 / 60.0, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_.Step(dt);
  }

 private:
  engine::Engine engine_;
};

}  // namespace game::testing
