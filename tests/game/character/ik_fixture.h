#pragma once
// A character with an animator, four limb targets placed around it, and the IK control that pins
// the limbs to them. A fresh engine per test; time is driven by hand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/character/IKControl.h"
#include "tests/game/effects/one_scene_engine.h"

namespace game::testing {

class IKTest : public ::testing::Test {
 protected:
  IKTest() {
    player = &engine::Objects::Create("Player");
    animator = &player->Add<engine::Animator>();
  }

  void Step(int frames = 1) { engine_.Step(1.0 / 60.0, frames); }
  engine::SceneObject& Target(const char* name, engine::Vec3 at, engine::Vec3 euler) {
    engine::SceneObject& t = engine::Objects::Create(name);
    t.SetPosition(at);
    t.SetEuler(euler);
    return t;
  }
  IKControl& MakeControl(const std::function<void(IKControl&)>& setup) {
    auto c = std::make_shared<IKControl>();
    c->player = player;
    setup(*c);
    engine::Objects::Create("IK").Attach(c);
    return *c;
  }

  engine::SceneObject* player = nullptr;
  engine::Animator* animator = nullptr;

 private:
  OneSceneEngine engine_;
};

}  // namespace game::testing
