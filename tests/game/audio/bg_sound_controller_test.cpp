// The music object: the first one survives scene loads, a copy brought by a reload removes
// itself before anyone can find it, and a destroyed survivor lets the next one take over.

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "game/audio/BgSoundController.h"

namespace game {
namespace {

// Looks the music up while its scene is walked, after the music object's own activation.
class MusicFinder : public engine::Behaviour {
 public:
  static inline engine::AudioSource* found = nullptr;
  void OnFirstActivation() override { found = BgSoundController::FindMusic(); }
};

class BgSoundControllerTest : public ::testing::Test {
 protected:
  BgSoundControllerTest() {
    engine::BuildList list;
    list.Add("with music", [](engine::Scene& s) {
      s.Create("before");
      engine::SceneObject& o = s.Create("AudioSource");
      auto& source = o.Add<engine::AudioSource>();
      source.clip = engine::MakeClip("AudioSource", 120);
      source.loop = true;
      o.Add<BgSoundController>().audioSource = engine::Ref<engine::AudioSource>(source);
      s.Create("after").Add<MusicFinder>();
    });
    list.Add("without music", [](engine::Scene& s) { s.Create("plain"); });
    engine.SetBuildList(std::move(list));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  void Load(int index) {
    engine.LoadScene(index);
    Frames(1);
  }
  engine::Engine engine;
};

TEST_F(BgSoundControllerTest, TheFirstOneSurvivesAndCopiesRemoveThemselves) {
  engine.Start(0);
  BgSoundController* first = BgSoundController::Instance();
  ASSERT_NE(first, nullptr);
  engine::AudioSource* music = BgSoundController::FindMusic();
  ASSERT_NE(music, nullptr);
  music->Play();
  Frames(30);
  Load(0);
  // The scene's other objects are walked as usual, and one music object is left: the first.
  EXPECT_EQ(engine.Count("AudioSource"), 1);
  EXPECT_NE(engine.Find("after"), nullptr);
  EXPECT_EQ(BgSoundController::Instance(), first);
  EXPECT_EQ(BgSoundController::FindMusic(), music);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GT(music->PlaybackTime(), 0.4);
  Load(1);
  Load(0);
  EXPECT_EQ(engine.Count("AudioSource"), 1);
  EXPECT_EQ(BgSoundController::Instance(), first);
  int playing = 0;
  for (engine::AudioSource* s : engine.audioSources) playing += s->IsPlaying() ? 1 : 0;
  EXPECT_EQ(playing, 1);
}

TEST_F(BgSoundControllerTest, TheCopyIsNeverFoundInPlaceOfTheSurvivor) {
  engine.Start(0);
  engine::AudioSource* survivor = BgSoundController::FindMusic();
  ASSERT_EQ(MusicFinder::found, survivor);
  MusicFinder::found = nullptr;
  engine.LoadScene(0);
  Frames(1);
  // During the walk of the reloaded scene the copy is pending destruction and skipped.
  EXPECT_EQ(MusicFinder::found, survivor);
}

TEST_F(BgSoundControllerTest, ADestroyedSurvivorLetsTheNextOneTakeOver) {
  engine.Start(0);
  BgSoundController* first = BgSoundController::Instance();
  engine.Destroy(first->Object());
  Frames(1);
  EXPECT_EQ(BgSoundController::Instance(), nullptr);
  Load(0);
  ASSERT_NE(BgSoundController::Instance(), nullptr);
  EXPECT_EQ(engine.Count("AudioSource"), 1);
  Load(1);
  EXPECT_NE(BgSoundController::FindMusic(), nullptr);
}

// Tests and runs make a fresh engine; the instance of the world that went reads as empty.
TEST(BgSoundController, TheInstanceGoesWithItsWorld) {
  {
    engine::Engine e;
    engine::BuildList list;
    list.Add("music", [](engine::Scene& s) {
      engine::SceneObject& o = s.Create("AudioSource");
      o.Add<engine::AudioSource>();
      o.Add<BgSoundController>();
    });
    e.SetBuildList(std::move(list));
    e.Start(0);
    EXPECT_NE(BgSoundController::Instance(), nullptr);
  }
  EXPECT_EQ(BgSoundController::Instance(), nullptr);
}

}  // namespace
}  // namespace game
