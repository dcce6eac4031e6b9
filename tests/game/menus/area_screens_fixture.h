#pragma once
// Shared pieces of the area, mode, fade and replay tests: a fresh engine and game state per test
// playing the game's own scenes, with helpers that tap buttons by object name and drive time by
// hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "scenes/scenes.h"

namespace game::testing {

inline constexpr double kFrame = 1.0 / 60.0;

// The game's build list; the scene named `musicScene` also gets a music object at volume 0.25
// (for screens opened directly).
inline engine::BuildList GameScenes(std::string musicScene = "") {
  engine::BuildList game = scenes::MakeBuildList();
  engine::BuildList list;
  for (int i = 0; i < game.Size(); ++i) {
    const std::string& name = game.NameAt(i);
    engine::SceneBuilder builder = game.BuilderAt(i);
    if (name == musicScene) {
      builder = [builder](engine::Scene& s) {
        builder(s);
        auto& music = s.Create("AudioSource").Add<engine::AudioSource>();
        music.clip = engine::MakeClip("AudioSource", 120);
        music.loop = true;
        music.volume = 0.25f;
      };
    }
    list.Add(name, std::move(builder));
  }
  return list;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Loads `scene` first (before frame 1), as a device would that opens it directly.
  void Open(std::string_view scene, std::string musicScene = "") {
    engine.SetBuildList(GameScenes(std::move(musicScene)));
    engine.Start(engine.GetBuildList().IndexOf(scene));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Steps until the active scene is `scene`; false after `limit` frames without it.
  bool FramesUntilScene(std::string_view scene, int limit = 600) {
    for (int i = 0; i < limit && Scene() != scene; ++i) engine.Step(kFrame);
    return Scene() == scene;
  }
  // The fill amount of the image on `name` after each frame's updates, until the active scene
  // changes (at most `limit` frames): the last entry is what the screen's last frame showed.
  std::vector<float> FillsUntilSceneChange(std::string_view name, int limit = 600) {
    auto fills = std::make_shared<std::vector<float>>();
    auto recording = std::make_shared<bool>(true);
    engine.AddTicker([this, fills, recording, n = std::string(name)] {
      engine::SceneObject* o = *recording ? engine.Find(n) : nullptr;
      if (engine::Image* image = o ? o->Get<engine::Image>() : nullptr) {
        fills->push_back(image->FillAmount());
      }
    });
    std::string start = Scene();
    for (int i = 0; i < limit && Scene() == start; ++i) engine.Step(kFrame);
    *recording = false;
    return *fills;
  }
  std::string Scene() const { return engine.ActiveScene()->Name(); }
  std::uint64_t Frame() const { return engine.GetClock().Frame(); }

  engine::SceneObject& Object(std::string_view name) {
    engine::SceneObject* o = engine.Find(name);
    if (!o) ADD_FAILURE() << "no object named " << name;
    return o ? *o : Missing();
  }
  bool Active(std::string_view name) {
    engine::SceneObject* o = engine.Find(name);
    return o && o->IsActive();
  }
  template <class T>
  T& On(std::string_view name) {
    T* c = Object(name).Get<T>();
    if (!c) {
      ADD_FAILURE() << name << " lacks the component";
      static T none;
      return none;
    }
    return *c;
  }
  // A touch on the button of `name`, as a player gives it between two frames.
  bool Tap(std::string_view name) { return On<engine::Button>(name).Click(); }
  bool Playing(std::string_view name) { return On<engine::AudioSource>(name).IsPlaying(); }
  bool Traced(std::string_view text, size_t from = 0) {
    const auto& lines = engine.Log().Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      if (lines[i].Text() == text) return true;
    }
    return false;
  }
  size_t TraceSize() { return engine.Log().Lines().size(); }
  engine::PreferenceStore& Prefs() { return engine.Prefs(); }
  GameManager& State() { return GameManager::Instance(); }

  engine::Engine engine;

 private:
  static engine::SceneObject& Missing() {
    static engine::SceneObject none("missing");
    return none;
  }
};

// The five screens of the area and mode flow, for tests that run on each of them.
inline auto FlowScreens() {
  return ::testing::Values("1_SwordSelection", "4_AreaSelection", "3_LevelSelection",
                           "5_ModeSelection", "2_LevelSelection");
}
// "3_LevelSelection" reads as LevelSelection3 in test names.
inline std::string FlowScreenName(const ::testing::TestParamInfo<const char*>& info) {
  std::string scene = info.param;
  return scene.substr(2) + scene[0];
}

}  // namespace game::testing
