// The gameplay sound board on a small scene of its own: effects that never overlap, alternating
// death clips, the equip clip, the arena music's fades and the weapon-hit rule.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/preference_store.h"
#include "game/audio/SoundController.h"
#include "tests/engine/engine_fixture.h"

namespace game {
namespace {

using engine::AudioSource;

class SoundControllerTest : public engine::testing::EngineTest {
 protected:
  void Load(int level = 3) {
    // Set before the scene is built, so the board finds the level whenever it reads it.
    engine.Prefs().SetInt("levelConditions", level);
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& board = s.Create("SoundController");
      sound = &board.Add<SoundController>();
      // Each source sits on its own child object and its clip carries the same name, so a trace
      // line such as "SoundController.playerHit SoundController.playerHit" means the source played
      // its own clip.
      auto source = [&](const std::string& name, double length = 1.0) {
        auto& a = s.Create("SoundController." + name, &board).Add<AudioSource>();
        a.clip = engine::MakeClip("SoundController." + name, length);
        return engine::Ref<AudioSource>(a);
      };
      sound->GameplaySound = source("GameplaySound", 120);
      sound->GameplaySound->loop = true;
      sound->playerHit = source("playerHit");
      sound->enemyHit = source("enemyHit");
      sound->enemyDead = source("enemyDead");
      sound->equip = source("equip");
      sound->arena = source("arena");
      for (int i = 0; i < 2; ++i) {
        std::string n = "[" + std::to_string(i) + "]";
        sound->enemyDeadClips.push_back(engine::MakeClip("enemyDeadClips" + n));
        sound->equipedClips.push_back(engine::MakeClip("equipedClips" + n));
        // The entry clip lasts 1 s and runs out within a test, while the fight clip lasts 120 s
        // and is still playing at the end of one.
        sound->arenaClips.push_back(engine::MakeClip("arenaClips" + n, i == 1 ? 120 : 1));
      }
    });
    Frames(1);
    sound->GameplaySound->Play();
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so 0.6 s is 36 frames even if the
  // product falls slightly short.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  std::vector<std::string> Plays(size_t from) {
    std::vector<std::string> out;
    for (const std::string& line : TraceSince(from)) {
      // Keeps lines that begin with "audio.play" and drops those ten characters and the space,
      // which leaves the source and the clip.
      if (line.rfind("audio.play", 0) == 0) out.push_back(line.substr(11));
    }
    return out;
  }
  size_t Mark() { return engine.Log().Lines().size(); }
  float MusicVolume() const { return sound->GameplaySound->volume; }
  SoundController* sound = nullptr;
};

TEST_F(SoundControllerTest, DeathClipsAlternateFromTheFirst) {
  Load();
  size_t mark = Mark();
  // The three calls come without a frame between them, and each one still starts a clip: unlike
  // the hit sounds, a death sound may cut off the one before.
  for (int i = 0; i < 3; ++i) sound->EnemyDeadSound();
  EXPECT_EQ(Plays(mark), (std::vector<std::string>{"SoundController.enemyDead enemyDeadClips[0]",
                                                   "SoundController.enemyDead enemyDeadClips[1]",
                                                   "SoundController.enemyDead enemyDeadClips[0]"}));
}

TEST_F(SoundControllerTest, HitSoundsNeverRestartWhilePlaying) {
  Load();
  size_t mark = Mark();
  sound->PlayerGotHit();
  Seconds(0.5);
  sound->PlayerGotHit();
  // The player's second hit comes 0.5 s into a 1 s clip and is dropped. The enemy's hit has a
  // source of its own, so its first call plays and only its second is dropped.
  sound->EnemyGotHit();
  sound->EnemyGotHit();
  EXPECT_EQ(Plays(mark),
            (std::vector<std::string>{"SoundController.playerHit SoundController.playerHit",
                                      "SoundController.enemyHit SoundController.enemyHit"}));
  Seconds(0.6);  // the clip has ended
  sound->PlayerGotHit();
  EXPECT_EQ(Plays(mark).size(), 3u);
}

TEST_F(SoundControllerTest, DrawingPlaysEntryOneSheathingEntryZero) {
  Load();
  size_t mark = Mark();
  sound->SwordEquipedSound();
  sound->SwordEquipedSound();
  EXPECT_EQ(Plays(mark), (std::vector<std::string>{"SoundController.equip equipedClips[1]",
                                                   "SoundController.equip equipedClips[0]"}));
}

// The level music's volume, half a second after half a second, from the call.
TEST_F(SoundControllerTest, EnteringFadesTheMusicOutAndStartsTheFight) {
  Load();
  size_t mark = Mark();
  sound->EnterArena();
  EXPECT_EQ(Plays(mark), (std::vector<std::string>{"SoundController.arena arenaClips[0]"}));
  // The volume drops by 0.2 every half second, so full volume reaches silence after five steps, or
  // 2.5 s.
  const float steps[] = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
  for (float v : steps) {
    Seconds(0.5);
    EXPECT_FLOAT_EQ(MusicVolume(), v);
  }
  // The 1 s entry clip has ended during the fade, and the looping fight clip has followed it.
  EXPECT_EQ(sound->arena->CurrentClip()->name, "arenaClips[1]");
  EXPECT_TRUE(sound->arena->loop);
}

TEST_F(SoundControllerTest, ExitingEndsTheFightAndFadesTheMusicIn) {
  Load();
  // Sets by hand the state a finished EnterArena leaves behind: silent level music and a looping
  // arena source.
  sound->GameplaySound->volume = 0;
  sound->arena->loop = true;
  sound->ExitArena();
  EXPECT_FALSE(sound->arena->loop);
  EXPECT_EQ(sound->arena->CurrentClip()->name, "arenaClips[0]");
  const float steps[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (float v : steps) {
    Seconds(0.5);
    EXPECT_FLOAT_EQ(MusicVolume(), v);
  }
}

// Silent level music makes EnterArena return without effect: neither the entry clip nor a fade
// starts.
TEST_F(SoundControllerTest, EnteringWhileTheMusicIsSilentDoesNothing) {
  Load();
  sound->GameplaySound->volume = 0;
  size_t mark = Mark();
  sound->EnterArena();
  Seconds(3);
  EXPECT_TRUE(Plays(mark).empty());
  EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
}

TEST_F(SoundControllerTest, EnteringDuringAFadeInEndsSilent) {
  Load();
  sound->GameplaySound->volume = 0;
  sound->ExitArena();
  Seconds(0.5);  // the first step of the fade-in: 0.2
  // The volume is 0.2 here, not 0, so the call takes effect. It must also win over the fade-in
  // under way, which would otherwise go on raising the volume.
  sound->EnterArena();
  Seconds(2.5);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
}

TEST_F(SoundControllerTest, APauseFreezesAFade) {
  Load();
  sound->EnterArena();
  Seconds(1.0);
  engine::Time::SetScale(0);
  Seconds(5);
  // Two steps ran before the pause, 1.0 to 0.6, and 300 frames at scale 0 add none. The remaining
  // three steps take the 1.5 s after it.
  EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
  engine::Time::SetScale(1);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
}

// The pair holds the level and whether the entry clip is expected to play on entering.
class ArenaEntryClipTest : public SoundControllerTest,
                           public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ArenaEntryClipTest, LevelsNineAndTenSkipTheEntryClip) {
  auto [level, entryClip] = GetParam();
  Load(level);
  size_t mark = Mark();
  sound->EnterArena();
  EXPECT_EQ(!Plays(mark).empty(), entryClip);
  // Longer than the 1 s entry clip, so with or without it the fight clip must be playing by now.
  Seconds(2);
  EXPECT_EQ(sound->arena->CurrentClip()->name, "arenaClips[1]");
  EXPECT_TRUE(sound->arena->IsPlaying());
}

// Levels 8 and 11 lie just outside the pair that skips the clip, so they pin both edges of the
// rule.
INSTANTIATE_TEST_SUITE_P(Levels, ArenaEntryClipTest,
                         ::testing::Values(std::pair{8, true}, std::pair{9, false},
                                           std::pair{10, false}, std::pair{11, true}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.first);
                         });

TEST_F(SoundControllerTest, WeaponHitsAreSilentInLevelsOneTwoEightAndFourteen) {
  Load();
  // The scene is loaded once and only the preference changes, so WeaponHitSounds() has to read the
  // level at each call. Levels 0 and 15 cover both sides of the listed ones.
  for (int level = 0; level <= 15; ++level) {
    engine.Prefs().SetInt("levelConditions", level);
    bool silent = level == 1 || level == 2 || level == 8 || level == 14;
    EXPECT_EQ(SoundController::WeaponHitSounds(), !silent) << "level " << level;
  }
}

}  // namespace
}  // namespace game
