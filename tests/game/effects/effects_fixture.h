#pragma once
// Effect tests: a fresh one-scene engine per test, a main camera and configured behaviours.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "tests/game/effects/one_scene_engine.h"

namespace game::testing {

class EffectsTest : public ::testing::Test {
 protected:
  engine::Engine& Eng() { return engine_.Get(); }
  void Step(double dt = 1.0 / 60.0, int frames = 1) { engine_.Step(dt, frames); }
  // A main camera at `position`, looking along +z.
  engine::Camera& MakeMainCamera(engine::Vec3 position = engine::Vec3(0.0f)) {
    engine::SceneObject& o = engine::Objects::Create("Main Camera");
    o.SetTag("MainCamera");
    o.SetPosition(position);
    return o.Add<engine::Camera>();
  }
  // Attaches a behaviour configured by `setup` before its first activation.
  template <class T, class Setup>
  T& AttachConfigured(engine::SceneObject& o, Setup setup) {
    auto b = std::make_shared<T>();
    setup(*b);
    o.Attach(b);
    return *b;
  }

 private:
  OneSceneEngine engine_;
};

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace game::testing
