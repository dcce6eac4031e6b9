#pragma once
// Shared pieces of the main menu and level selection tests: a fresh engine, game state and
// advertising service per test, playing the game's own scenes, with helpers that tap buttons by
// object name and drive time by hand.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "platform/AdvertisingService.h"
#include "scenes/scenes.h"

namespace game::testing {

inline constexpr double kMenuFrame = 1.0 / 60.0;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() { engine.SetBuildList(scenes::MakeBuildList()); }

  // Loads `scene` before frame 1 (the game itself starts with the main menu).
  void Open(std::string_view scene = "0_MainMenu") {
    engine.Start(engine.GetBuildList().IndexOf(scene));
  }
  void Frames(int n) {
    for (int i = 0; i < n && !engine.HasQuit(); ++i) engine.Step(kMenuFrame);
  }
  bool FramesUntilScene(std::string_view scene, int limit = 600) {
    for (int i = 0; i < limit && Scene() != scene; ++i) engine.Step(kMenuFrame);
    return Scene() == scene;
  }
  std::string Scene() const { return engine.ActiveScene() ? engine.ActiveScene()->Name() : ""; }

  engine::SceneObject* Find(std::string_view name) { return engine.Find(name); }
  bool Active(std::string_view name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->IsActive();
  }
  template <class T>
  T* On(std::string_view name) {
    engine::SceneObject* o = engine.Find(name);
    EXPECT_NE(o, nullptr) << "no object named " << name;
    return o ? o->Get<T>() : nullptr;
  }
  // A touch on the button of `name`, as a player gives it between two frames.
  void Tap(std::string_view name) {
    engine::Button* b = On<engine::Button>(name);
    ASSERT_NE(b, nullptr) << name << " has no button";
    b->Click();
  }
  std::string Sprite(std::string_view name) {
    engine::Image* image = On<engine::Image>(name);
    return image && image->sprite ? image->sprite->name : "";
  }
  float Fill(std::string_view name) {
    engine::Image* image = On<engine::Image>(name);
    return image ? image->FillAmount() : -1.0f;
  }
  engine::AudioSource* Music() { return On<engine::AudioSource>("AudioSource"); }

  // Trace lines (kind and details) from `from` on.
  bool Traced(std::string_view text, size_t from = 0) {
    const auto& lines = engine.Log().Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].Text() == text) return true;
    }
    return false;
  }
  bool TracedPrefix(std::string_view prefix, size_t from = 0) {
    const auto& lines = engine.Log().Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].Text().rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  size_t Mark() { return engine.Log().Lines().size(); }

  engine::PreferenceStore& Prefs() { return engine.Prefs(); }
  GameManager& State() { return GameManager::Instance(); }

  engine::Engine engine;
};

}  // namespace game::testing
