#pragma once
// A fresh engine with one empty playing scene; objects are created during play, so they are
// activated at once and start in the next frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace game::testing {

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() {
    engine_ = std::make_unique<engine::Engine>();
    engine::BuildList list;
    list.Add("Test", [](engine::Scene&) {});
    engine_->SetBuildList(std::move(list));
    engine_->Start(0);
  }

  engine::Engine& Eng() { return *engine_; }
  void Step(double dt = 1.0 / 60.0, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(dt);
  }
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
  std::unique_ptr<engine::Engine> engine_;
};

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace game::testing
