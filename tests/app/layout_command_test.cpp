// `swordplay layout [SCENE]`: one JSON line per UI object with its resolved rectangle.

#include "app/layout_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Parsing is strict: a line that is not JSON, even a blank one, throws and fails the calling test.
// Empty text gives an empty vector.
std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(LayoutCommand, PrintsEveryUiObjectOfTheSceneWithItsRectangle) {
  std::ostringstream out, errors;
  ASSERT_EQ(RunLayout("0_MainMenu", out, errors), 0) << errors.str();
  std::vector<nlohmann::json> lines = Lines(out.str());
  ASSERT_FALSE(lines.empty());
  // The exact numbers are checked only when the button turns up, so this flag makes its absence a
  // failure too.
  bool sawPlay = false;
  for (const auto& l : lines) {
    for (const char* key : {"scene", "name", "x", "y", "w", "h", "button", "blocks", "active"}) {
      EXPECT_TRUE(l.contains(key)) << key << " in " << l.dump();
    }
    EXPECT_EQ(l["scene"], "0_MainMenu");
    if (l["name"] == "MainMenu.BtnPlay") {
      sawPlay = true;
      // The rectangle runs from x = 460 to 820, which centres it on 460 + 360 / 2 = 640.
      EXPECT_EQ(l["x"], 460.0);
      EXPECT_EQ(l["y"], 475.0);
      EXPECT_EQ(l["w"], 360.0);
      EXPECT_EQ(l["h"], 110.0);
      EXPECT_EQ(l["button"], true);
      EXPECT_EQ(l["blocks"], true);
      EXPECT_EQ(l["active"], true);
      EXPECT_EQ(l["caption"], "Play");
    }
    if (l["name"] == "MainMenu.setting") {
      EXPECT_EQ(l["active"], false);  // closed until Settings is pressed
      EXPECT_EQ(l["modal"], true);
    }
  }
  EXPECT_TRUE(sawPlay);
}

TEST(LayoutCommand, WithoutASceneEverySceneOfTheBuildListInOrder) {
  std::ostringstream out, errors;
  ASSERT_EQ(RunLayout("", out, errors), 0) << errors.str();
  std::vector<std::string> scenes;
  for (const auto& l : Lines(out.str())) {
    std::string scene = l["scene"];
    // Adds a scene only when it differs from the previous line's, so lines A A B give A, B. A
    // scene whose lines were split up, A B A, would be listed twice and fail the comparison.
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  EXPECT_EQ(scenes,
            (std::vector<std::string>{"0_MainMenu", "1_LevelSelection", "2_Gameplay",
                                      "1_SwordSelection", "4_AreaSelection", "3_LevelSelection",
                                      "5_ModeSelection", "2_LevelSelection"}));
}

// The index is the place in the build list counted from 0, not the digit in the name:
// 2_LevelSelection also starts with 2 but stands at index 7.
TEST(LayoutCommand, ASceneByBuildIndex) {
  std::ostringstream byIndex, byName, errors;
  ASSERT_EQ(RunLayout("2", byIndex, errors), 0);
  ASSERT_EQ(RunLayout("2_Gameplay", byName, errors), 0);
  EXPECT_EQ(byIndex.str(), byName.str());
}

TEST(LayoutCommand, AnUnknownSceneIsABadArgument) {
  // With eight scenes the indices end at 7, so 8 is the first one out of range. "2x" begins with a
  // valid index, which shows that the whole argument has to match.
  for (const char* bad : {"9_Nowhere", "8", "-1", "2x"}) {
    std::ostringstream out, errors;
    EXPECT_EQ(RunLayout(bad, out, errors), 2) << bad;
    EXPECT_TRUE(out.str().empty()) << bad;
    EXPECT_NE(errors.str().find("no scene"), std::string::npos) << errors.str();
  }
}

}  // namespace
}  // namespace app
