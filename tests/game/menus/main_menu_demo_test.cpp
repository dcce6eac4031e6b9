// `swordplay demo`, first part: from a fresh installation through the privacy notice, the
// settings, Play and the level selection to the start of level 1, told in plain lines.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/demo.h"
#include "game/core/GameManager.h"

namespace {

TEST(Demo, PlaysAFreshInstallationToTheStartOfLevelOne) {
  std::ostringstream out;
  ASSERT_EQ(app::RunDemo({}, out), 0) << out.str();
  const std::string text = out.str();
  for (const char* line : {"The screen changes to the main menu.",
                           "The privacy notice opens.",
                           "Nothing happens while the notice is open.",
                           "You tap Accept.",
                           "The privacy notice closes.",
                           "The exit dialog opens.",
                           "The settings panel opens.",
                           "The switches show: vibration on, sound on, music on.",
                           "The switch now shows vibration off.",
                           "The phone gives a short buzz.",
                           "Sound effects go quiet.",
                           "The menu music is silent (volume 0).",
                           "The loading bar stands at 10%.",
                           "The loading bar is full.",
                           "The screen changes to the level selection.",
                           "Unlocked levels: 1.",
                           "Locked levels: 2, 3, 4, 5, 6, 7, 8, 9, 10.",
                           "Nothing starts: level 2 is still locked.",
                           "The screen changes to the level.",
                           "Level 1 begins.",
                           "End of the demo."}) {
    EXPECT_NE(text.find(line), std::string::npos) << "missing: " << line << "\n" << text;
  }
  // Plain lines for a player, not the trace.
  EXPECT_EQ(text.find("pref.set"), std::string::npos);
  EXPECT_EQ(text.find("scene.load"), std::string::npos);
  game::GameManager::ResetForTests();
}

// A folder of an earlier run: the notice was accepted then, so the demo goes on without it.
TEST(Demo, AdaptsToAnEarlierInstallation) {
  const auto dir = std::filesystem::temp_directory_path() / "swordplay-demo-test-earlier";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ostringstream first, second;
  ASSERT_EQ(app::RunDemo(dir, first), 0) << first.str();
  ASSERT_EQ(app::RunDemo(dir, second), 0) << second.str();
  EXPECT_NE(second.str().find("No privacy notice"), std::string::npos) << second.str();
  std::filesystem::remove_all(dir);
  game::GameManager::ResetForTests();
}

}  // namespace
