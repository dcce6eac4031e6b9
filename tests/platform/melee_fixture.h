#pragma once
// A small fight for the melee stand-in's tests: a player with its controller and camera, one
// enemy, and the hit-sound template with its clips.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {

using engine::testing::kFrame;

class MeleeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    hitAudio = engine.CreateTemplate("MeleeController.hitAudio");
    hitAudio->Add<engine::AudioSource>();
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& p = s.Create("Player");
      p.SetTag("Player");
      player = &p.Add<MeleeCharacter>(100.0f);
      controller = &p.Add<MeleeController>();
      controller->hitAudio = hitAudio;
      controller->hitEffects = {engine::MakeClip("hit")};
      controller->recoilSounds = {engine::MakeClip("recoil")};
      controller->defenceSounds = {engine::MakeClip("defence")};
      camera = &s.Create("Camera").Add<MeleeCamera>();
      controller->camera = camera;
      engine::SceneObject& e = s.Create("Enemy");
      e.SetTag("Enemy");
      e.SetPosition({2, 0, 3});
      enemy = &e.Add<MeleeCharacter>(30.0f);
      ai = &e.Add<MeleeEnemyAI>();
    });
    Frames(1);
  }

  // A listener that writes `what` to the log.
  engine::Listener Note(std::string what) {
    return engine::Listener::Function([this, what] { log.push_back(what); });
  }
  // The trace lines ("kind details") of one kind.
  std::vector<std::string> Traced(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& line : engine.Log().Lines()) {
      if (line.kind == kind) out.push_back(line.Text());
    }
    return out;
  }

  std::shared_ptr<engine::SceneObject> hitAudio;
  MeleeCharacter* player = nullptr;
  MeleeController* controller = nullptr;
  MeleeCamera* camera = nullptr;
  MeleeCharacter* enemy = nullptr;
  MeleeEnemyAI* ai = nullptr;
};

}  // namespace platform::testing
