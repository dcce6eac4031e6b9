// The area selection: locks and highlight from the stored progress, taps on any card, Start only
// on an unlocked area, Back, the loading bar, the music volume, and the way there from the main
// menu through the sword selection.

#include <ostream>
#include <string>
#include <vector>

#include "game/menus/AreaSelection.h"
#include "tests/game/menus/area_screens_fixture.h"

namespace game::testing {
namespace {

class AreaSelectionTest : public ScreenTest {
 protected:
  AreaSelection& Selection() { return On<AreaSelection>("AreaSelection"); }
  std::vector<bool> Locks() {
    return {Active("AreaSelection.locks[0]"), Active("AreaSelection.locks[1]"),
            Active("AreaSelection.locks[2]")};
  }
  std::vector<bool> Outlines() {
    return {Active("AreaSelection.outlines[0]"), Active("AreaSelection.outlines[1]"),
            Active("AreaSelection.outlines[2]")};
  }
};

TEST_F(AreaSelectionTest, AFreshInstallationUnlocksAndHighlightsTheFirstArea) {
  Open("4_AreaSelection");
  EXPECT_EQ(Prefs().GetInt("Area"), 1);
  EXPECT_EQ(Prefs().GetInt("AreaConditions"), 1);
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(Outlines(), (std::vector<bool>{true, false, false}));
  Frames(1);
  EXPECT_EQ(Outlines(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(engine.GetClock().Scale(), 1);
  EXPECT_EQ(engine.screenSleepTimeout, -1);
}

struct StoredCase {
  const char* name;
  int area, areaConditions;
  std::vector<bool> locks, outlines;
  int storedArea, storedConditions;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << "Area " << c.area << ", AreaConditions " << c.areaConditions;
}

class AreaStoredProgress : public AreaSelectionTest,
                           public ::testing::WithParamInterface<StoredCase> {};

// What the screen shows as it opens (before the carousel's first frame re-lights its centred card).
TEST_P(AreaStoredProgress, LocksAndHighlightFollowTheStore) {
  const StoredCase& c = GetParam();
  Prefs().SetInt("Area", c.area);
  Prefs().SetInt("AreaConditions", c.areaConditions);
  Open("4_AreaSelection");
  EXPECT_EQ(Locks(), c.locks);
  EXPECT_EQ(Outlines(), c.outlines);
  EXPECT_EQ(Prefs().GetInt("Area"), c.storedArea);
  EXPECT_EQ(Prefs().GetInt("AreaConditions"), c.storedConditions);
  EXPECT_EQ(Selection().AreaNum(), c.storedConditions);
}

INSTANTIATE_TEST_SUITE_P(
    AreaSelection, AreaStoredProgress,
    ::testing::Values(
        StoredCase{"TwoUnlocked", 2, 2, {false, false, true}, {false, true, false}, 2, 2},
        StoredCase{"AllUnlocked", 3, 3, {false, false, false}, {false, false, true}, 3, 3},
        // More unlocked areas than cards: every lock goes, nothing breaks.
        StoredCase{
            "MoreUnlockedThanCards", 50, 1, {false, false, false}, {true, false, false}, 50, 1},
        // Only a never-written remembered area is stored as 1.
        StoredCase{"NoRememberedArea", 2, 0, {false, false, true}, {true, false, false}, 2, 1},
        // Values the screen has no card for are left as the player's store holds them: no card
        // lights up, and nothing indexes past the lists.
        StoredCase{
            "RememberedAreaBeyondTheCards", 1, 9, {false, true, true}, {false, false, false}, 1, 9},
        StoredCase{"NegativeValues", -4, -2, {true, true, true}, {false, false, false}, -4, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaSelectionTest, ATapOnALockedCardHighlightsItButStartStaysSilent) {
  Open("4_AreaSelection");
  Frames(1);
  size_t mark = TraceSize();
  ASSERT_TRUE(Tap("AreaSelection.BtnArea(3)"));
  EXPECT_TRUE(Playing("AreaSelection.tap"));
  EXPECT_EQ(Outlines(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Selection().AreaNum(), 3);

  // The carousel lights its centred card again in the next frame.
  Frames(1);
  EXPECT_EQ(Outlines(), (std::vector<bool>{true, false, false}));

  ASSERT_TRUE(Tap("AreaSelection.BtnStart"));
  EXPECT_FALSE(Playing("AreaSelection.click"));
  EXPECT_FALSE(Active("AreaSelection.loading"));
  Frames(120);
  EXPECT_EQ(Scene(), "4_AreaSelection");
  EXPECT_FALSE(Traced("pref.set AreaConditions 3", mark));
  EXPECT_EQ(State().Area, 1);
}

TEST_F(AreaSelectionTest, StartStoresTheAreaTheSharedStateHeldBeforeThePress) {
  Prefs().SetInt("Area", 3);
  Open("4_AreaSelection");
  Frames(1);
  State().Area = 2;  // as if the carousel had centred area 2 last
  ASSERT_TRUE(Tap("AreaSelection.BtnArea(3)"));
  ASSERT_TRUE(Tap("AreaSelection.BtnStart"));
  EXPECT_TRUE(Playing("AreaSelection.click"));
  EXPECT_EQ(Prefs().GetInt("AreaConditions"), 2);
  EXPECT_EQ(State().Area, 3);
  EXPECT_TRUE(Active("AreaSelection.loading"));

  // The bar shows the load progress plus 0.1, then 1 in the last frame of this screen (read after
  // each frame's updates: the screen is gone once its last frame ends).
  std::vector<float> fills = FillsUntilSceneChange("AreaSelection.filling");
  ASSERT_GE(fills.size(), 3u);
  EXPECT_FLOAT_EQ(fills[0], 0.1f);
  EXPECT_NEAR(fills[1], 0.13f, 1e-4);
  EXPECT_NEAR(fills[fills.size() - 2], 0.97f, 1e-4);
  EXPECT_EQ(fills.back(), 1.0f);
  EXPECT_EQ(Scene(), "3_LevelSelection");
}

TEST_F(AreaSelectionTest, TheNextVisitHighlightsTheStoredArea) {
  Prefs().SetInt("Area", 3);
  Open("4_AreaSelection");
  Frames(1);
  State().Area = 2;
  ASSERT_TRUE(Tap("AreaSelection.BtnArea(2)"));
  ASSERT_TRUE(Tap("AreaSelection.BtnStart"));
  EXPECT_EQ(Prefs().GetInt("AreaConditions"), 2);
  ASSERT_TRUE(FramesUntilScene("3_LevelSelection"));
  engine.LoadScene("4_AreaSelection");
  ASSERT_TRUE(FramesUntilScene("4_AreaSelection"));
  EXPECT_EQ(Outlines(), (std::vector<bool>{false, true, false}));
}

TEST_F(AreaSelectionTest, BackLeadsToTheSwordSelectionWithoutTheLoadingPanel) {
  Open("4_AreaSelection");
  Frames(1);
  ASSERT_TRUE(Tap("AreaSelection.BtnBack"));
  EXPECT_TRUE(Playing("AreaSelection.click"));
  EXPECT_FALSE(Active("AreaSelection.loading"));
  ASSERT_TRUE(FramesUntilScene("1_SwordSelection", 40));
}

TEST_F(AreaSelectionTest, ARememberedAreaWithoutACardIsNotStarted) {
  Prefs().SetInt("Area", 50);
  Prefs().SetInt("AreaConditions", 9);
  Open("4_AreaSelection");
  size_t mark = TraceSize();
  ASSERT_TRUE(Tap("AreaSelection.BtnStart"));
  EXPECT_FALSE(Playing("AreaSelection.click"));
  EXPECT_FALSE(Active("AreaSelection.loading"));
  EXPECT_EQ(TraceSize(), mark);  // no sound, no panel, nothing stored
  EXPECT_EQ(Prefs().GetInt("AreaConditions"), 9);
}

TEST_F(AreaSelectionTest, ANumberNoCardCarriesSelectsNothing) {
  Open("4_AreaSelection");
  Frames(1);
  for (int num : {0, 4, -1}) {
    Selection().CallOperation("BtnArea", num);
    EXPECT_FALSE(Playing("AreaSelection.tap"));
    EXPECT_EQ(Selection().AreaNum(), 1);
    EXPECT_EQ(Outlines(), (std::vector<bool>{true, false, false}));
  }
}

struct VolumeCase {
  const char* name;
  bool musicOn;
  bool stored;
  float volume;
  float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class AreaMusicVolume : public AreaSelectionTest,
                        public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AreaMusicVolume, TheMusicTakesTheStoredVolume) {
  const VolumeCase& c = GetParam();
  State().isMusic = c.musicOn;
  if (c.stored) Prefs().SetFloat("Volume", c.volume);
  engine.SetAudioPaused(true);
  Open("4_AreaSelection", "4_AreaSelection");
  auto& music = On<engine::AudioSource>("AudioSource");
  EXPECT_FLOAT_EQ(music.volume, c.expected);
  EXPECT_TRUE(music.ignorePause);
  EXPECT_FALSE(music.IsPlaying());  // it keeps playing from the last scene; it is not started here
  EXPECT_FALSE(engine.AudioPaused());
}

INSTANTIATE_TEST_SUITE_P(AreaSelection, AreaMusicVolume,
                         ::testing::Values(VolumeCase{"Stored", true, true, 0.4f, 0.4f},
                                           VolumeCase{"StoredSilence", true, true, 0.0f, 0.0f},
                                           VolumeCase{"StoredAboveOne", true, true, 7.0f, 1.0f},
                                           // Nothing stored yet: the music switch decides.
                                           VolumeCase{"UnsetMusicOn", true, false, 0, 1.0f},
                                           VolumeCase{"UnsetMusicOff", false, false, 0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaSelectionTest, SoundOffKeepsTheAudioPause) {
  State().isSound = false;
  engine.SetAudioPaused(true);
  Open("4_AreaSelection");
  EXPECT_TRUE(engine.AudioPaused());
}

// The main menu's Areas link (even with the privacy notice open), then the sword selection's Next.
TEST_F(AreaSelectionTest, TheMainMenuLeadsHereThroughTheSwordSelection) {
  Open("0_MainMenu");
  Frames(1);
  ASSERT_TRUE(Active("MainMenu.policy"));
  ASSERT_TRUE(Tap("Areas"));
  EXPECT_EQ(Scene(), "0_MainMenu");
  Frames(1);
  EXPECT_EQ(Scene(), "1_SwordSelection");
  ASSERT_TRUE(Tap("Next"));
  Frames(1);
  EXPECT_EQ(Scene(), "4_AreaSelection");
  // The music object came along and plays on.
  EXPECT_TRUE(Playing("AudioSource"));
}

}  // namespace
}  // namespace game::testing
