// `swordplay demo`: from a fresh installation through the privacy notice, the settings, Play and
// the level selection, the training level's lessons, a death with a rewarded continue in level 2,
// a fall and a replay in level 3, to the start of level 4, told in plain lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>

#include "app/demo.h"
#include "game/core/GameManager.h"

namespace {

// Each line is told, in this order.
void ExpectInOrder(const std::string& text, std::initializer_list<const char*> lines) {
  std::size_t from = 0;
  for (const char* line : lines) {
    const std::size_t at = text.find(line, from);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << text;
    from = at + 1;
  }
}

TEST(Demo, PlaysAFreshInstallationThroughTheFirstThreeLevels) {
  std::ostringstream out;
  ASSERT_EQ(app::RunDemo({}, out), 0) << out.str();
  const std::string text = out.str();
  ExpectInOrder(
      text, {"The screen changes to the main menu.", "The privacy notice opens.",
             "Nothing happens while the notice is open.", "You tap Accept.",
             "The privacy notice closes.", "The exit dialog opens.", "The settings panel opens.",
             "The switches show: vibration on, sound on, music on.",
             "The switch now shows vibration off.", "The phone gives a short buzz.",
             "Sound effects go quiet.", "The menu music is silent (volume 0).",
             "The loading bar stands at 10%.", "The loading bar is full.",
             "The screen changes to the level selection.", "Unlocked levels: 1.",
             "Locked levels: 2, 3, 4, 5, 6, 7, 8, 9, 10.",
             "Nothing starts: level 2 is still locked.", "The screen changes to the level.",
             // Level 1: the one-time hint, the five lessons, the opponents.
             "Level 1 begins.", "A one-time hint grows in over the screen",
             "The one-time hint shrinks away", "The marker on the ground goes out.",
             "A hint asks you to drag on the touch pad to look around.",
             "A hint asks for a weak attack.", "A hint asks for a strong attack.",
             "A hint asks you to block.", "The training opponents step out.",
             "The enemy counter shows 3 / 3.", "Its caption reads: training complete.",
             "The level-complete popup opens.", "Level 2 is now unlocked.",
             // Level 2: the arena, a death, a rewarded continue, the win.
             "Level 2 begins.", "A story panel opens.", "The level music fades out.",
             "The fight music starts.", "Your health: 70.", "You earn 30 coins (30 in all).",
             "Your health: 0.", "The level-failed popup opens.", "The continue offer opens.",
             "The video is over and its reward is yours.", "Your health: 200.",
             "Level 3 is now unlocked.",
             // Level 3: a fall, a replay, the win with the rating prompt.
             "Level 3 begins.", "Steel rings as the blade strikes.", "The fall popup opens.",
             "You tap Replay.", "Level 3 begins again.", "The rating prompt opens.",
             "Level 4 is now unlocked.", "Level 4 begins.",
             "Stored progress: levels 1 to 4 unlocked, 240 coins.", "End of the demo."});
  // Plain lines for a player, not the trace.
  for (const char* raw : {"pref.set", "scene.load", "GamePlayScript.", "SoundController."}) {
    EXPECT_EQ(text.find(raw), std::string::npos) << raw << "\n" << text;
  }
}

// A folder of an earlier run: the notice and the one-time hint were seen then and the levels are
// open, so the demo goes on without them and adds to the stored coins.
TEST(Demo, AdaptsToAnEarlierInstallation) {
  const auto dir = std::filesystem::temp_directory_path() / "swordplay-demo-test-earlier";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ostringstream first, second;
  ASSERT_EQ(app::RunDemo(dir, first), 0) << first.str();
  ASSERT_EQ(app::RunDemo(dir, second), 0) << second.str();
  const std::string text = second.str();
  ExpectInOrder(text,
                {"No privacy notice", "Unlocked levels: 1, 2, 3, 4.",
                 "Level 2 is open from an earlier visit", "Level 1 begins.",
                 "The training opponents step out.", "Your health: 200.", "Level 3 begins again.",
                 "Level 4 begins.", "Stored progress: levels 1 to 4 unlocked, 480 coins."});
  for (const char* absent : {"A one-time hint", "is now unlocked"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
