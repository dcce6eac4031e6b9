// The level selection: locks and highlight from the stored progress, taps on any card, Start only
// on an unlocked level, the 2 s wait, Back, the loading bar, the music and the quit event.

#include <ostream>
#include <string>
#include <vector>

#include "game/core/GameplayNames.h"
#include "game/menus/LevelSelection.h"
#include "scenes/level_selection_content.h"
#include "tests/game/menus/main_menu_fixture.h"

namespace game::testing {
namespace {

// Checks the level selection through its lock, outline and loading objects, the stored preferences
// and the engine's trace log. Tests that depend on progress write "Level" and "levelConditions"
// first and open the scene afterwards, because the screen turns those values into locks and a
// highlight as it starts. "Level" is the highest unlocked card and "levelConditions" the
// highlighted one, both counted from 1, while the object names count from 0. Tests that look for a
// tap's sound take a mark in the log after opening, so that traces left by the opening do not
// count.
class LevelSelectionTest : public MenuTest {
 protected:
  // 'L' for a lock shown, '-' for none; the same for the outlines with 'O'.
  std::string Locks() { return Row("LevelSelection.locks", 'L'); }
  std::string Outlines() { return Row("LevelSelection.outlines", 'O'); }
  // Builds one character per card, so a whole row compares as one string and a failure shows which
  // card differs. Character i stands for card i + 1: with level 4 unlocked the locks read
  // "----LLLLLL".
  std::string Row(const std::string& field, char mark) {
    std::string row;
    for (int i = 0; i < scenes::kLevelCards; ++i) {
      row += Active(field + "[" + std::to_string(i) + "]") ? mark : '-';
    }
    return row;
  }
  void OpenAndStart() {
    Open("1_LevelSelection");
    Frames(1);
  }
};

// Has to stay outside the values the cases really store; -7 is one of them, so a plain -1 or 0
// would be a poor choice for "never written".
constexpr int kUnset = -1000;

struct Progress {
  std::string name;
  int level, current;  // stored before the screen opens; kUnset: never written
  std::string locks, outlines;
  int levelAfter, currentAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Progress
// to be used when a case fails.
void PrintTo(const Progress& p, std::ostream* os) {
  *os << p.name << " (Level " << p.level << ", levelConditions " << p.current << ")";
}

class LevelProgress : public LevelSelectionTest, public ::testing::WithParamInterface<Progress> {};

// The last two checks tell a default from a correction: a key that was never written becomes 1,
// while an odd stored value such as -7 or 25 must come back unchanged.
TEST_P(LevelProgress, LocksAndHighlightFollowTheStore) {
  const Progress& p = GetParam();
  if (p.level != kUnset) Prefs().SetInt("Level", p.level);
  if (p.current != kUnset) Prefs().SetInt("levelConditions", p.current);
  OpenAndStart();
  EXPECT_EQ(Locks(), p.locks);
  EXPECT_EQ(Outlines(), p.outlines);
  EXPECT_EQ(Prefs().GetInt("Level"), p.levelAfter);
  EXPECT_EQ(Prefs().GetInt("levelConditions"), p.currentAfter);
}

// The rows are ten characters long to match the cards, and AllUnlocked also relies on kLevelCount
// being 10, as its highlight sits on the tenth card.
INSTANTIATE_TEST_SUITE_P(
    LevelSelection, LevelProgress,
    ::testing::Values(Progress{"FreshInstallation", kUnset, kUnset, "-LLLLLLLLL", "O---------", 1,
                               1},
                      Progress{"AfterWinningLevel3", 4, 3, "----LLLLLL", "--O-------", 4, 3},
                      Progress{"AllUnlocked", kLevelCount, kLevelCount, "----------", "---------O",
                               kLevelCount, kLevelCount},
                      // More unlocked levels than cards: every lock goes, nothing breaks.
                      Progress{"BeyondTheCards", 25, 2, "----------", "-O--------", 25, 2},
                      // A current level without a card shows no highlight and breaks nothing.
                      Progress{"CurrentWithoutCard", 3, 12, "---LLLLLLL", "----------", 3, 12},
                      Progress{"StoredNegative", -7, 2, "LLLLLLLLLL", "-O--------", -7, 2}),
    [](const auto& info) { return info.param.name; });

// Clock and audio begin in the opposite state to the expected one, so the checks hold only if the
// screen itself changed them. No frame is stepped, which proves it happens during opening.
TEST_F(LevelSelectionTest, StartSetsTimeAndScreen) {
  State().isSound = true;
  engine.SetAudioPaused(true);
  engine.GetClock().SetScale(0);
  // Set when the screen's object is first activated: the loaded screen shows it at once.
  Open("1_LevelSelection");
  EXPECT_EQ(engine.GetClock().Scale(), 1);
  EXPECT_FALSE(engine.AudioPaused());
  EXPECT_EQ(engine.screenSleepTimeout, -1);
}

class MusicSwitch : public LevelSelectionTest, public ::testing::WithParamInterface<bool> {};

// The music object comes along from the main menu; the level selection sets it again itself.
TEST_P(MusicSwitch, StartSetsTheMusicObject) {
  const bool musicOn = GetParam();
  Prefs().SetInt("Policy", 1);
  Prefs().SetInt("Music", musicOn ? 2 : 1);
  Open();
  Frames(1);
  Tap("MainMenu.BtnPlay");
  // These frames must end while the main menu is still loading the next scene. The volume set
  // below is neither of the expected results, so only a write by the level selection can make the
  // test pass.
  Frames(80);
  Music()->volume = 0.5f;
  Music()->ignorePause = false;
  ASSERT_TRUE(FramesUntilScene("1_LevelSelection"));
  Frames(1);
  EXPECT_EQ(Music()->volume, musicOn ? 1.0f : 0.0f);
  EXPECT_TRUE(Music()->ignorePause);
  EXPECT_TRUE(Music()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(LevelSelection, MusicSwitch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MusicOn" : "MusicOff"; });

// Counterpart of StartSetsTimeAndScreen: opening lifts the audio pause only when sound is on.
TEST_F(LevelSelectionTest, SoundOffKeepsThePause) {
  State().isSound = false;
  engine.SetAudioPaused(true);
  OpenAndStart();
  EXPECT_TRUE(engine.AudioPaused());
}

TEST_F(LevelSelectionTest, ATapOnACardHighlightsItLockedOrNot) {
  OpenAndStart();
  size_t mark = Mark();
  Tap("LevelSelection.BtnLevel(7)");
  EXPECT_TRUE(Traced("audio.play LevelSelection.battle LevelSelection.battle", mark));
  EXPECT_EQ(Outlines(), "------O---");
  Tap("LevelSelection.BtnLevel(1)");
  EXPECT_EQ(Outlines(), "O---------");
}

struct Refused {
  std::string name;
  int level;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name << " (level " << r.level << ")"; }

class RefusedLevelStart : public LevelSelectionTest,
                          public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedLevelStart, StaysSilentAndChangesNothing) {
  Prefs().SetInt("Level", 3);
  Prefs().SetInt("levelConditions", 2);
  OpenAndStart();
  size_t mark = Mark();
  auto* selection = Find("LevelSelection")->Get<LevelSelection>();
  // Called directly because levels such as 0, -3 and 11 have no card to tap.
  selection->BtnStart(GetParam().level);
  // Longer than the 151 frames an accepted start needs to reach the gameplay scene, so a delayed
  // load would show up here.
  Frames(300);
  EXPECT_EQ(Mark(), mark) << "something was traced: " << engine.Log().Lines().back().Text();
  EXPECT_EQ(Prefs().GetInt("levelConditions"), 2);
  EXPECT_FALSE(Active("LevelSelection.loading"));
  EXPECT_EQ(Scene(), "1_LevelSelection");
}

// With 3 levels unlocked, 4 is the first locked one and 11 the first without a card. Zero and -3
// are below the unlocked level, so an upper limit alone would let them through.
INSTANTIATE_TEST_SUITE_P(LevelSelection, RefusedLevelStart,
                         ::testing::Values(Refused{"Locked", 4}, Refused{"LastLocked", kLevelCount},
                                           Refused{"Zero", 0}, Refused{"Negative", -3},
                                           Refused{"BeyondTheCards", 11}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LevelSelectionTest, StartStoresAtOnceAndLoadsTwoSecondsLater) {
  Prefs().SetInt("Level", 5);
  OpenAndStart();
  // Keep the bar's image alive across the load to read it in the frame that replaces the screen.
  engine::SceneObject& bar = engine.CreateObject("kept bar");
  bar.Add<engine::Image>().SetFillAmount(0);
  engine.KeepAcrossLoads(bar);
  // Redirects the screen's bar to the kept image before the start, so the fills below are read
  // from an object that outlives the scene.
  Find("LevelSelection")->Get<LevelSelection>()->filling = bar;
  size_t mark = Mark();
  Tap("LevelSelection.BtnStart(5)");
  EXPECT_EQ(Prefs().GetInt("levelConditions"), 5);
  EXPECT_TRUE(Traced("audio.play LevelSelection.battle LevelSelection.battle", mark));
  EXPECT_TRUE(Active("LevelSelection.loading"));
  std::vector<float> fills;
  // The limit of 400 ends the loop if the scene never changes; the assertion after it then reports
  // the failure.
  while (Scene() == "1_LevelSelection" && fills.size() < 400) {
    Frames(1);
    fills.push_back(bar.Get<engine::Image>()->FillAmount());
  }
  ASSERT_EQ(Scene(), "2_Gameplay");
  // 120 frames of waiting, the frame the load starts in, progress + 0.1 from then on, then 1.
  ASSERT_EQ(fills.size(), 151u);
  // Entry i is read after frame i + 1, so entry 119 closes the 120 frames of waiting. Entry 120
  // shows progress 0 plus 0.1; 29 frames later, at 0.03 each, entry 149 shows 0.87 + 0.1 = 0.97.
  EXPECT_EQ(fills[118], 0.0f);
  EXPECT_EQ(fills[119], 0.0f);
  EXPECT_FLOAT_EQ(fills[120], 0.1f);
  EXPECT_FLOAT_EQ(fills[149], 0.97f);
  EXPECT_EQ(fills[150], 1.0f);
}

TEST_F(LevelSelectionTest, BackLoadsTheMainMenuWithoutTheLoadingPanel) {
  OpenAndStart();
  size_t mark = Mark();
  Tap("LevelSelection.BtnBack");
  EXPECT_TRUE(Traced("audio.play LevelSelection.click LevelSelection.click", mark));
  Frames(1);
  EXPECT_FALSE(Active("LevelSelection.loading"));
  // Already 0.1 after a single frame: Back starts its load without the 2 s wait, which the limit
  // of 60 frames below would not leave room for.
  EXPECT_FLOAT_EQ(Fill("LevelSelection.filling"), 0.1f);
  ASSERT_TRUE(FramesUntilScene("0_MainMenu", 60));
}

TEST_F(LevelSelectionTest, QuitIsReportedFromTheLevelSelection) {
  OpenAndStart();
  engine.Quit();
  EXPECT_TRUE(Traced("analytics.design LevelsSelection:QuitGame:1"));
  EXPECT_FALSE(TracedPrefix("analytics.design MainMenu"));
}

TEST_F(LevelSelectionTest, SceneDataBindsTenCardsAndTenStartButtons) {
  // Unlocks every level, as the start of level 8 below would otherwise be refused and store
  // nothing.
  Prefs().SetInt("Level", kLevelCount);
  OpenAndStart();
  EXPECT_FALSE(Find("LevelSelection.loading")->Shown());
  for (int n = 1; n <= scenes::kLevelCards; ++n) {
    Tap("LevelSelection.BtnLevel(" + std::to_string(n) + ")");
    EXPECT_TRUE(Active("LevelSelection.outlines[" + std::to_string(n - 1) + "]")) << n;
  }
  Tap("LevelSelection.BtnStart(8)");
  EXPECT_EQ(Prefs().GetInt("levelConditions"), 8);
  EXPECT_NE(Find("LevelSelection.click"), nullptr);
  EXPECT_EQ(On<engine::AudioSource>("LevelSelection.battle")->clip->name, "LevelSelection.battle");
}

}  // namespace
}  // namespace game::testing
