// The window as a player sees it: scripts played in a real window (under a virtual display) take
// screenshots, and the checks look at regions of them, placed by `swordplay layout` — never pixel
// for pixel.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "tests/window/window_support.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// The scripts run once for the whole suite; each test looks at their screenshots.
class WindowRegionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "window-regions-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = new fs::path(pattern);
    for (const char* name : {"menu", "levels", "fight", "tour"}) {
      Result r = Swordplay(*dir_, "play --script '" + Script(name).string() +
                                      "' --screenshots shots --unpaced --mute");
      (*status_)[name] = r.status;
      (*errors_)[name] = r.err;
    }
    // The 2D painter, the window's fallback where no OpenGL ES 3.0 context can be had.
    Result r = Swordplay(
        *dir_,
        "play --script '" + Script("fight").string() + "' --screenshots shots-2d --unpaced --mute",
        "SWORDPLAY_NO_GL=1");
    (*status_)["fight-2d"] = r.status;
    (*errors_)["fight-2d"] = r.err;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*dir_, ec);
    delete dir_;
  }
  void ExpectRan(const char* script) { ASSERT_EQ((*status_)[script], 0) << (*errors_)[script]; }
  static std::shared_ptr<engine::Texture> Shot(const std::string& name,
                                               const char* folder = "shots") {
    auto t = LoadPng(*dir_ / folder / (name + ".png"));
    EXPECT_TRUE(t) << "no screenshot " << name;
    if (t) {
      EXPECT_EQ(t->width, 1280);
      EXPECT_EQ(t->height, 720);
    }
    return t;
  }

  static fs::path* dir_;
  static std::map<std::string, int>* status_;
  static std::map<std::string, std::string>* errors_;
};

fs::path* WindowRegionsTest::dir_ = nullptr;
std::map<std::string, int>* WindowRegionsTest::status_ = new std::map<std::string, int>;
std::map<std::string, std::string>* WindowRegionsTest::errors_ =
    new std::map<std::string, std::string>;

TEST_F(WindowRegionsTest, ThePlayButtonStandsOutFromTheBackground) {
  ExpectRan("menu");
  auto shot = Shot("menu");
  ASSERT_TRUE(shot);
  engine::Rect play = Layout("0_MainMenu").at("MainMenu.BtnPlay");
  // The background just left of the button, and the button's own pixels.
  Pixel background = At(*shot, play.x - 30, play.y + play.h * 0.5f);
  double differs = Fraction(*shot, play, [&](Pixel p) { return !Near(p, background, 30); });
  EXPECT_GT(differs, 0.8);
}

// The GL UI: a button's corners are cut round (the very corner shows the background, a little
// further in the button's fill), and its caption is drawn as text: light pixels over part of the
// button's middle, not a box.
TEST_F(WindowRegionsTest, AButtonHasRoundCornersAndATextCaption) {
  ExpectRan("menu");
  auto shot = Shot("menu");
  ASSERT_TRUE(shot);
  engine::Rect play = Layout("0_MainMenu").at("MainMenu.BtnPlay");
  Pixel background = At(*shot, play.x - 30, play.y + play.h * 0.5f);
  Pixel fill = At(*shot, play.x + 12, play.y + play.h * 0.5f);
  ASSERT_FALSE(Near(fill, background, 40));
  for (auto [x, y] :
       {std::pair{play.x + 1.0f, play.y + 1.0f}, std::pair{play.Right() - 1.0f, play.y + 1.0f},
        std::pair{play.x + 1.0f, play.Top() - 1.0f},
        std::pair{play.Right() - 1.0f, play.Top() - 1.0f}}) {
    EXPECT_TRUE(Near(At(*shot, x, y), background, 40)) << "corner at " << x << ", " << y;
  }
  EXPECT_TRUE(Near(At(*shot, play.x + 12, play.y + 12), fill, 12));
  engine::Rect middle{play.x + play.w * 0.3f, play.y + play.h * 0.25f, play.w * 0.4f,
                      play.h * 0.5f};
  auto light = [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; };
  const double text = Fraction(*shot, middle, light);
  EXPECT_GT(text, 0.05);
  EXPECT_LT(text, 0.6);
}

// A modal popup dims what lies behind it: the view below the popup is darker with it open.
TEST_F(WindowRegionsTest, AModalPopupDimsTheSceneBehindIt) {
  ExpectRan("fight");
  auto before = Shot("swing"), win = Shot("win");
  ASSERT_TRUE(before && win);
  engine::Rect below{420, 30, 400, 60};
  auto brightness = [](const engine::Texture& t, const engine::Rect& r) {
    double sum = 0;
    int n = 0;
    for (float y = r.y; y < r.Top(); y += 4) {
      for (float x = r.x; x < r.Right(); x += 4) {
        Pixel p = At(t, x, y);
        sum += p.r + p.g + p.b;
        ++n;
      }
    }
    return sum / n;
  };
  EXPECT_LT(brightness(*win, below), brightness(*before, below) * 0.75);
}

TEST_F(WindowRegionsTest, AClickOnSettingsDrawsItsPanel) {
  ExpectRan("menu");
  auto before = Shot("menu"), after = Shot("settings");
  ASSERT_TRUE(before && after);
  engine::Rect panel = Layout("0_MainMenu").at("MainMenu.setting");
  EXPECT_GT(Changed(*before, *after, panel), 0.6);
  // The panel is drawn in one colour over most of its rectangle (its buttons and title aside).
  Pixel fill = At(*after, panel.x + 12, panel.y + 12);
  EXPECT_GT(Fraction(*after, panel, [&](Pixel p) { return Near(p, fill, 12); }), 0.4);
}

// The settings panel is opaque: where it lies over the Play button, only the panel's own colour
// shows (no part of the button below comes through).
TEST_F(WindowRegionsTest, TheSettingsPanelHidesTheMenuBehindIt) {
  ExpectRan("menu");
  auto shot = Shot("settings");
  ASSERT_TRUE(shot);
  std::map<std::string, engine::Rect> layout = Layout("0_MainMenu");
  const engine::Rect panel = layout.at("MainMenu.setting"), play = layout.at("MainMenu.BtnPlay");
  // The part of Play under the panel, left of the panel's title words.
  const float bottom = std::max(panel.y, play.y) + 3, top = std::min(panel.Top(), play.Top()) - 3;
  ASSERT_GT(top, bottom);
  const engine::Rect over{play.x + 5, bottom, 80, top - bottom};
  const Pixel fill = At(*shot, panel.x + 12, panel.y + 12);
  const Pixel button = At(*Shot("menu"), over.x + 4, over.y + 4);
  EXPECT_FALSE(Near(fill, button, 12)) << "the panel and the button look alike";
  EXPECT_GT(Fraction(*shot, over, [&](Pixel p) { return Near(p, fill, 6); }), 0.98);
}

TEST_F(WindowRegionsTest, ALevelCardShowsItsNumber) {
  ExpectRan("levels");
  auto shot = Shot("levels");
  ASSERT_TRUE(shot);
  engine::Rect card = Layout("1_LevelSelection").at("LevelSelection.BtnLevel(1)");
  // The card's upper part holds its number: glyph pixels that stand out from the card's fill.
  engine::Rect top{card.x + 20, card.y + card.h * 0.45f, card.w - 40, card.h * 0.5f};
  Pixel fill = At(*shot, top.x + 2, top.y + top.h - 4);
  double glyph = Fraction(*shot, top, [&](Pixel p) { return !Near(p, fill, 40); });
  EXPECT_GT(glyph, 0.01);
  EXPECT_LT(glyph, 0.6);
}

TEST_F(WindowRegionsTest, TheHudCounterChangesAfterAKill) {
  ExpectRan("fight");
  auto before = Shot("counter_before"), after = Shot("counter_after");
  ASSERT_TRUE(before && after);
  engine::Rect counter = Layout("2_Gameplay").at("GamePlayScript.enemyCounterText");
  EXPECT_GT(Changed(*before, *after, counter), 0.005);
}

// The 2D painter's world (the GL world renderer's own checks are the world renderer's).
TEST_F(WindowRegionsTest, ASwingDrawsTheTrailIn2D) {
  ExpectRan("fight-2d");
  auto before = Shot("counter_after", "shots-2d"), swing = Shot("swing", "shots-2d");
  ASSERT_TRUE(before && swing);
  // The player swings standing still: the sword sweeps the arc in front and its trail, near white
  // fading into pale blue, is drawn over the player (in blue) from behind. Count such pixels
  // around the player, who stands in the middle of the view.
  engine::Rect around{540, 180, 200, 320};
  auto trail = [](Pixel p) { return p.r > 150 && p.g > 170 && p.b > 210; };
  double was = Fraction(*before, around, trail), now = Fraction(*swing, around, trail);
  EXPECT_GT(now, was + 0.03) << "before " << was << ", during the swing " << now;
}

TEST_F(WindowRegionsTest, TheWinPopupCoversTheCentre) {
  ExpectRan("fight");
  auto before = Shot("swing"), win = Shot("win");
  ASSERT_TRUE(before && win);
  engine::Rect popup = Layout("2_Gameplay").at("GamePlayScript.popups[3]");
  ASSERT_TRUE(popup.Contains({640, 360}));
  engine::Rect centre{600, 330, 80, 60};
  EXPECT_GT(Changed(*before, *win, centre), 0.5);
  Pixel fill = At(*win, 640, 360);
  EXPECT_GT(Fraction(*win, centre, [&](Pixel p) { return Near(p, fill, 16); }), 0.5);
}

TEST_F(WindowRegionsTest, APersonsTourWithMouseAndKeysPlaysThrough) {
  ExpectRan("tour");
  for (const char* shot :
       {"tour_notice", "tour_settings", "tour_levels", "tour_training", "tour_opponents",
        "tour_won", "tour_arena", "tour_dead", "tour_continue", "tour_paused", "tour_escape"}) {
    EXPECT_TRUE(Shot(shot)) << shot;
  }
}

// Level 1 at its start: over the player's head the sky is open, with no tree standing in the
// player between the camera and the training ground (it was drawn see-through, every other pixel
// its crown).
TEST_F(WindowRegionsTest, TheSkyOverThePlayerIsOpenAtLevelOnesStart) {
  ExpectRan("tour");
  auto shot = Shot("tour_training");
  ASSERT_TRUE(shot);
  const engine::Rect overHead{500, 575, 200, 50};  // below the HUD, above the hints
  EXPECT_GT(Fraction(*shot, overHead, [](Pixel p) { return p.b > p.g && p.b > p.r; }), 0.95);
}

class SameTraceTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "window-trace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_P(SameTraceTest, AScriptGivesTheSameTraceInTheWindowAsHeadless) {
  const std::string script = "'" + Script(GetParam()).string() + "'";
  Result headless = Swordplay(dir_, "run " + script + " --trace headless.trace");
  Result window =
      Swordplay(dir_, "play --script " + script + " --trace window.trace --unpaced --mute");
  ASSERT_EQ(headless.status, 0) << headless.err;
  ASSERT_EQ(window.status, 0) << window.err;
  std::string a = ReadFile(dir_ / "headless.trace"), b = ReadFile(dir_ / "window.trace");
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the traces differ";
}

INSTANTIATE_TEST_SUITE_P(Scripts, SameTraceTest, ::testing::Values("fight", "tour"));

}  // namespace
}  // namespace window_test
