#pragma once
// Small level scenes for the level scripts' tests: the current level stored before the scene
// loads, and a bare gameplay controller (disabled, so only its fields and its static instance
// are used) with ten controls, the map, the enemy counter box, the overlay and the canvas.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScript.h"
#include "tests/engine/engine_fixture.h"

namespace game::testing {

using engine::SceneObject;
using engine::Vec3;

class LevelTest : public engine::testing::EngineTest {
 protected:
  static constexpr int kControls = 10;

  // Stores `level` as the current level and loads a scene of the controller plus what `build`
  // adds; then runs the first frame, in which the scene's behaviours start.
  void Load(int level, const std::function<void(engine::Scene&)>& build) {
    engine.Prefs().SetInt("levelConditions", level);
    StartWith([this, build](engine::Scene& s) {
      s.Create("AudioSource");
      SceneObject& holder = s.Create("GamePlayScript");
      auto script = std::make_shared<GamePlayScript>();
      script->SetEnabled(false);
      gameplay = script.get();
      for (int i = 0; i < kControls; ++i) {
        SceneObject& c = s.Create("GamePlayScript.controls[" + std::to_string(i) + "]", &holder);
        gameplay->controls.emplace_back(c);
        controls.push_back(&c);
      }
      controls[0]->Add<engine::CanvasGroup>().alpha = 0.0f;
      controls[0]->Add<engine::Animator>();
      gameplay->map = engine::Ref<SceneObject>(s.Create("GamePlayScript.map", &holder));
      gameplay->enemyCounterBox =
          engine::Ref<SceneObject>(s.Create("GamePlayScript.enemyCounterBox", &holder));
      SceneObject& overlay = s.Create("GamePlayScript.zeroAlpha", &holder);
      overlay.Hide();
      gameplay->zeroAlpha = engine::Ref<SceneObject>(overlay);
      gameplay->canvas = engine::Ref<engine::Canvas>(holder.Add<engine::Canvas>());
      holder.Attach(script);
      build(s);
    });
    GamePlayScript::Static = engine::Ref<GamePlayScript>(*gameplay);
    Frames(1);
  }

  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  static bool Active(const SceneObject* o) { return o && o->IsActive(); }
  // Shown flags of controls[i] for every i in `which`.
  bool ControlsActive(std::initializer_list<int> which) const {
    for (int i : which) {
      if (!controls[static_cast<size_t>(i)]->IsActive()) return false;
    }
    return true;
  }
  void HideControls() {
    for (SceneObject* c : controls) c->Hide();
  }

  GamePlayScript* gameplay = nullptr;
  std::vector<SceneObject*> controls;
};

// Euler angles within a tenth of a degree, compared modulo 360.
inline ::testing::AssertionResult EulerAbout(Vec3 seen, Vec3 want) {
  if (engine::EulerNear(seen, want, 0.1f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "euler (" << seen.x << ", " << seen.y << ", " << seen.z << "), want (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

}  // namespace game::testing
