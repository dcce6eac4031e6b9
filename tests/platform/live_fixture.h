#pragma once
// A small live world for the melee stand-in's tests: a floor, the player (character, controller,
// camera looking along +z) at the origin facing +z, and one enemy with its AI 3 m ahead facing
// the player. The world is live for the test and scripted again after it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "platform/Facing.h"
#include "platform/HorseController.h"
#include "platform/LiveClock.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MeleeTouchPad.h"
#include "platform/MoveInput.h"
#include "platform/SolidBox.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {

using engine::Vec3;

class LiveTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    LiveWorld::SetEnabled(true);
    hitAudio = engine.CreateTemplate("MeleeController.hitAudio");
    hitAudio->Add<engine::AudioSource>();
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& floor = s.Create("Floor");
      floor.SetPosition({0, -0.5f, 0});
      floor.Add<engine::Collider>().size = {60, 1, 60};
      floor.Add<SolidBox>();
      camera = &s.Create("Camera").Add<MeleeCamera>();
      engine::SceneObject& p = s.Create("Player");
      p.SetTag("Player");
      Body(p);
      player = &p.Add<MeleeCharacter>(100.0f);
      controller = &p.Add<MeleeController>();
      controller->camera = camera;
      controller->hitAudio = hitAudio;
      controller->hitEffects = {engine::MakeClip("hit")};
      controller->recoilSounds = {engine::MakeClip("recoil")};
      controller->defenceSounds = {engine::MakeClip("defence")};
      camera->target = engine::Ref<engine::SceneObject>(p);
      camera->startYaw = 0.0f;
      enemy = AddEnemy(&s, "Enemy", {0, 0, 3});
      ai = enemy->Object().Get<MeleeEnemyAI>();
    });
  }

  static void Body(engine::SceneObject& o) {
    auto& body = o.Add<engine::Collider>();
    body.center = {0, 1, 0};
    body.size = {1, 2, 1};
  }

  // While the scene is built (`s` given) or during play (`s` null).
  MeleeCharacter* AddEnemy(engine::Scene* s, const std::string& name, Vec3 at) {
    engine::SceneObject& e = s ? s->Create(name) : engine.CreateObject(name);
    e.SetTag("Enemy");
    e.SetPosition(at);
    e.SetEuler({0, 180, 0});
    Body(e);
    auto* c = &e.Add<MeleeCharacter>(30.0f);
    auto& brain = e.Add<MeleeEnemyAI>();
    brain.target = engine::Ref<engine::SceneObject>(player->Object());
    brain.cooldownJitter = 0.0;  // the tests of timing want exact times
    return c;
  }

  // A listener that writes `what` to the log.
  engine::Listener Note(std::string what) {
    return engine::Listener::Function([this, what] { log.push_back(what); });
  }
  double Now() const { return engine.GetClock().Time(); }
  // The live world's time: the engine's less the hit-stops.
  static double LiveNow() { return LiveClock::Now(); }
  // Frames until `done` holds (at most `limit` seconds); false if it never does.
  template <class F>
  bool RunUntil(F done, double limit = 10.0) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  int Count(const std::string& kind, const std::string& text) {
    int n = 0;
    for (const auto& line : engine.Log().Lines()) {
      if (line.kind == kind && line.Text().find(text) != std::string::npos) ++n;
    }
    return n;
  }

  std::shared_ptr<engine::SceneObject> hitAudio;
  MeleeCamera* camera = nullptr;
  MeleeCharacter* player = nullptr;
  MeleeController* controller = nullptr;
  MeleeCharacter* enemy = nullptr;
  MeleeEnemyAI* ai = nullptr;
  std::vector<std::string> log;
};

}  // namespace platform::testing
