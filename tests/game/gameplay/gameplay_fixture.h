#pragma once
// The real "2_Gameplay" scene, loaded straight into a level: a fresh engine, game state and
// advertising service per test, time driven by hand.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"
#include "platform/AdvertisingService.h"
#include "scenes/scenes.h"
#include "tests/engine/engine_fixture.h"

namespace game::testing {

class GameplaySceneTest : public engine::testing::EngineTest {
 protected:
  // Stores `level` as the current and `highest` as the highest unlocked level, loads the scene
  // and runs its first frame (the starts).
  void Play(int level, int highest = kLevelCount) {
    engine.Prefs().SetInt("levelConditions", level);
    engine.Prefs().SetInt("Level", highest);
    engine.SetBuildList(scenes::MakeBuildList());
    engine.Start(game::kGameplayIndex);
    Frames(1);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  engine::SceneObject& Object(const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  bool Active(const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->IsActive();
  }
  template <class T>
  T& Get(const std::string& name) {
    T* t = Object(name).Get<T>();
    if (!t) throw std::runtime_error(name + " lacks the component");
    return *t;
  }
  bool TraceHas(size_t from, const std::string& text) {
    for (const std::string& line : TraceSince(from)) {
      if (line == text) return true;
    }
    return false;
  }
  size_t Mark() { return engine.Log().Lines().size(); }
  GameManager& State() { return GameManager::Instance(); }
};

}  // namespace game::testing
