// The mode selection: no card chosen on entry, a tap enlarges its card and frees Play, Play keeps
// the mode at once and loads the mode's level selection 1.5 s later, Back returns to the main menu.

#include <ostream>
#include <string>
#include <vector>

#include "game/menus/ModeSelection.h"
#include "tests/game/menus/area_screens_fixture.h"

namespace game::testing {
namespace {

class ModeSelectionTest : public ScreenTest {
 protected:
  ModeSelection& Selection() { return On<ModeSelection>("ModeSelection"); }
  engine::Vec3 CardScale(int i) {
    return Object("ModeSelection.modes[" + std::to_string(i) + "]").LocalScale();
  }
  bool PlayInteractable() { return On<engine::Button>("ModeSelection.play").interactable; }
};

void ExpectScale(engine::Vec3 seen, float x, float y, float z) {
  EXPECT_FLOAT_EQ(seen.x, x);
  EXPECT_FLOAT_EQ(seen.y, y);
  EXPECT_FLOAT_EQ(seen.z, z);
}

TEST_F(ModeSelectionTest, OnEntryNoCardIsChosenAndPlayCannotBePressed) {
  State().Mode = 2;
  engine.SetAudioPaused(true);
  Open("5_ModeSelection");
  Frames(1);
  EXPECT_EQ(Selection().LevelNum(), 0);
  ExpectScale(CardScale(0), 1, 1, 1);
  ExpectScale(CardScale(1), 1, 1, 1);
  EXPECT_FALSE(PlayInteractable());
  EXPECT_FALSE(Tap("ModeSelection.play"));
  EXPECT_FALSE(Active("ModeSelection.loading"));
  EXPECT_EQ(State().Mode, 2);
  EXPECT_EQ(engine.GetClock().Scale(), 1);
  EXPECT_FALSE(engine.AudioPaused());
  EXPECT_EQ(engine.screenSleepTimeout, -1);
}

struct TapsCase {
  const char* name;
  std::vector<int> taps;  // card numbers, in order
  int chosen;
};

void PrintTo(const TapsCase& c, std::ostream* os) { *os << c.name; }

class ModeCardTaps : public ModeSelectionTest, public ::testing::WithParamInterface<TapsCase> {};

// The last tapped card stands out at (1, 1, 1), every other card at (0.9, 0.9, 1).
TEST_P(ModeCardTaps, TheLastTappedCardStandsOut) {
  Open("5_ModeSelection");
  Frames(1);
  for (int card : GetParam().taps) {
    ASSERT_TRUE(Tap("ModeSelection.modes[" + std::to_string(card - 1) + "]"));
  }
  int chosen = GetParam().chosen;
  EXPECT_EQ(Selection().LevelNum(), chosen);
  for (int i = 0; i < 2; ++i) {
    float s = i == chosen - 1 ? 1.0f : 0.9f;
    ExpectScale(CardScale(i), s, s, 1);
  }
  EXPECT_TRUE(PlayInteractable());
  EXPECT_TRUE(Playing("ModeSelection.click"));
}

INSTANTIATE_TEST_SUITE_P(ModeSelection, ModeCardTaps,
                         ::testing::Values(TapsCase{"First", {1}, 1}, TapsCase{"Second", {2}, 2},
                                           TapsCase{"SecondAfterFirst", {1, 2}, 2},
                                           TapsCase{"FirstAfterSecond", {2, 1}, 1},
                                           TapsCase{"SameTwice", {2, 2}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeSelectionTest, PlayKeepsTheModeAtOnceAndLoadsItsLevelSelectionLater) {
  Open("5_ModeSelection");
  Frames(1);
  ASSERT_TRUE(Tap("ModeSelection.modes[1]"));
  Frames(1);
  On<engine::AudioSource>("ModeSelection.click").Stop();
  size_t mark = TraceSize();
  ASSERT_TRUE(Tap("ModeSelection.play"));
  EXPECT_EQ(State().Mode, 2);
  EXPECT_TRUE(Playing("ModeSelection.click"));
  EXPECT_TRUE(Active("ModeSelection.loading"));
  EXPECT_FALSE(Traced("pref.set", mark));  // the mode is not stored

  // The load starts 1.5 s (90 frames) after the press: its 30 frames of progress and the frame
  // that sees it done put the level selection in place after 121 frames.
  Frames(120);
  EXPECT_EQ(Scene(), "5_ModeSelection");
  Frames(1);
  EXPECT_EQ(Scene(), "2_LevelSelection");
  EXPECT_EQ(State().Mode, 2);
}

// The delayed load stands still while time does.
TEST_F(ModeSelectionTest, ThePausedClockHoldsTheLoadBack) {
  Open("5_ModeSelection");
  Frames(1);
  ASSERT_TRUE(Tap("ModeSelection.modes[0]"));
  ASSERT_TRUE(Tap("ModeSelection.play"));
  engine.GetClock().SetScale(0);
  Frames(200);
  EXPECT_EQ(Scene(), "5_ModeSelection");
  engine.GetClock().SetScale(1);
  EXPECT_TRUE(FramesUntilScene("2_LevelSelection", 125));
}

TEST_F(ModeSelectionTest, TheModeOutlivesLaterScenes) {
  Open("5_ModeSelection");
  Frames(1);
  ASSERT_TRUE(Tap("ModeSelection.modes[1]"));
  ASSERT_TRUE(Tap("ModeSelection.play"));
  ASSERT_TRUE(FramesUntilScene("2_LevelSelection"));
  ASSERT_TRUE(Tap("LevelSelection.BtnBack"));
  ASSERT_TRUE(FramesUntilScene("0_MainMenu"));
  EXPECT_EQ(State().Mode, 2);
  EXPECT_EQ(Prefs().HasKey("Mode"), false);
}

TEST_F(ModeSelectionTest, BackLoadsTheMainMenuAtTheEndOfTheFrame) {
  Open("5_ModeSelection");
  Frames(1);
  ASSERT_TRUE(Tap("ModeSelection.BtnBack"));
  EXPECT_TRUE(Playing("ModeSelection.click"));
  Frames(1);
  EXPECT_EQ(Scene(), "0_MainMenu");
}

// Numbers no card carries, and Play reached without a card (a direct call), choose nothing.
TEST_F(ModeSelectionTest, CallsOutsideTheCardsChooseNothing) {
  Open("5_ModeSelection");
  Frames(1);
  for (int num : {0, 3, -1}) Selection().CallOperation("BtnMode", num);
  EXPECT_EQ(Selection().LevelNum(), 0);
  EXPECT_FALSE(PlayInteractable());
  ExpectScale(CardScale(0), 1, 1, 1);
  Selection().CallOperation("BtnStart");
  EXPECT_FALSE(Active("ModeSelection.loading"));
  EXPECT_EQ(State().Mode, 1);
  Frames(200);
  EXPECT_EQ(Scene(), "5_ModeSelection");
}

class ModeMusicSwitch : public ModeSelectionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ModeMusicSwitch, TheMusicVolumeFollowsIt) {
  State().isMusic = GetParam();
  Open("5_ModeSelection", "5_ModeSelection");
  auto& music = On<engine::AudioSource>("AudioSource");
  EXPECT_FLOAT_EQ(music.volume, GetParam() ? 1.0f : 0.0f);
  EXPECT_TRUE(music.ignorePause);
}

INSTANTIATE_TEST_SUITE_P(ModeSelection, ModeMusicSwitch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
}  // namespace game::testing
