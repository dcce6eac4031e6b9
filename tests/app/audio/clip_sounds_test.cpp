// The table from clip names to recipes: every clip the scenes use has its entry, names match
// exactly or by suffix, and a clip no entry names is a quiet neutral click.

#include "app/audio/clip_sounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "game/audio/EnemySoundHandler.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "platform/AdvertisingService.h"
#include "platform/MeleeController.h"
#include "scenes/engine_test_scenes.h"
#include "scenes/scenes.h"

namespace app::audio {
namespace {

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

void AddAll(std::set<std::string>& names, const ClipList& clips) {
  for (const auto& c : clips) {
    if (c) names.insert(c->name);
  }
}

// Every clip name of every scene of a build list: the clips on the scenes' sources and in the
// clip lists their behaviours pick from (the sound board, the melee controllers' hit sounds, the
// enemies' attack sounds).
std::set<std::string> ClipNames(engine::BuildList (*makeList)()) {
  std::set<std::string> names;
  const int scenes = makeList().Size();
  for (int index = 0; index < scenes; ++index) {
    engine::Engine engine;
    engine.Prefs().SetInt("levelConditions", 1);
    engine.Prefs().SetInt("Level", game::kLevelCount);
    engine.SetBuildList(makeList());
    engine.Start(index);
    engine.Step(1.0 / 60.0);
    engine.ForEachObject([&](engine::SceneObject& o) {
      if (auto* s = o.Get<engine::AudioSource>(); s && s->clip) names.insert(s->clip->name);
      if (auto* b = o.Get<game::SoundController>()) {
        AddAll(names, b->enemyDeadClips);
        AddAll(names, b->equipedClips);
        AddAll(names, b->arenaClips);
      }
      if (auto* m = o.Get<platform::MeleeController>()) {
        AddAll(names, m->hitEffects);
        AddAll(names, m->recoilSounds);
        AddAll(names, m->defenceSounds);
      }
      if (auto* e = o.Get<game::EnemySoundHandler>()) AddAll(names, e->clips);
    });
  }
  return names;
}

TEST(ClipSoundsTest, EveryClipTheScenesUseHasARecipe) {
  std::set<std::string> names = ClipNames(scenes::MakeBuildList);
  std::set<std::string> testScenes = ClipNames(scenes::MakeEngineTestBuildList);
  names.insert(testScenes.begin(), testScenes.end());
  // The scenes' own clips, as a floor: the walk above must find at least these.
  for (const char* known :
       {"AudioSource", "MainMenu.click", "MainMenu.battle", "SoundController.GameplaySound",
        "SoundController.arenaClips[1]", "MeleeController.hitEffects[0]",
        "EnemySoundHandler.clips[0]", "SoundController.levelWin"}) {
    EXPECT_TRUE(names.count(known)) << known << " not found in the scenes";
  }
  for (const std::string& name : names) {
    EXPECT_TRUE(HasEntry(name)) << name << " has no recipe: it would sound as a neutral click";
  }
}

struct Case {
  const char* clip;
  Recipe recipe;
  Placement placement;
};

TEST(ClipSoundsTest, NamesMatchExactlyOrByTheirEnding) {
  const Case cases[] = {
      {"MainMenu.click", Recipe::ButtonClick, Placement::Centred},
      {"ModeSelection.click", Recipe::ButtonClick, Placement::Centred},
      {"LevelSelection.battle", Recipe::SwordDraw, Placement::Centred},
      {"AudioSource", Recipe::MenuTheme, Placement::Centred},
      {"SoundController.arenaClips[1]", Recipe::ArenaBattle, Placement::Centred},
      {"MeleeController.hitEffects[1]", Recipe::FleshHit, Placement::World},
      {"MeleeController.defenceSounds[0]", Recipe::BladeClash, Placement::World},
      {"EnemySoundHandler.clips[0]", Recipe::SwingStrong, Placement::World},
      {"SoundController.enemyDeadClips[0]", Recipe::EnemyRoar, Placement::Centred},
      // Not a suffix match: ".click" must end the name.
      {"MainMenu.clicker", Recipe::NeutralClick, Placement::Centred},
      {"", Recipe::NeutralClick, Placement::Centred},
      {"something new", Recipe::NeutralClick, Placement::Centred},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    ClipSound s = SoundForClip(c.clip);
    EXPECT_EQ(s.recipe, c.recipe);
    EXPECT_EQ(s.placement, c.placement);
  }
  EXPECT_FALSE(HasEntry("something new"));
  // The unknown click is quieter than any sound the table names.
  for (const ClipTableEntry& e : ClipTable()) {
    EXPECT_GT(e.sound.gain, SoundForClip("something new").gain) << e.name;
  }
}

TEST(ClipSoundsTest, MusicAndMelodiesKeepTheirPitch) {
  for (const ClipTableEntry& e : ClipTable()) {
    const Recipe r = e.sound.recipe;
    if (IsMusic(r) || r == Recipe::WinTune || r == Recipe::FailSting) {
      EXPECT_FALSE(e.sound.varies) << e.name;
    }
  }
}

}  // namespace
}  // namespace app::audio
