// The main menu stands over a view of a level that moves: beside the menu's column the window
// shows a shaded landscape (green ground in many tones, not the bare sky), and a few seconds later
// the same region shows it from elsewhere.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/window/window_support.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

class MenuViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "menu-view-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = new fs::path(pattern);
    result_ = new Result(Swordplay(*dir_, "play --script '" + Script("menu_view").string() +
                                              "' --screenshots shots --unpaced --mute"));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*dir_, ec);
    delete dir_;
    delete result_;
  }
  static std::shared_ptr<engine::Texture> Shot(const std::string& name) {
    auto t = LoadPng(*dir_ / "shots" / (name + ".png"));
    EXPECT_TRUE(t) << "no screenshot " << name;
    return t;
  }
  // The world between the corner buttons and the menu's column, under the horizon.
  static engine::Rect WorldRegion() {
    const auto menu = Layout("0_MainMenu");
    const engine::Rect areas = menu.at("Areas");
    const engine::Rect column = menu.at("MainMenu.BtnSetting");
    return {areas.Right() + 10, 40, column.x - areas.Right() - 20, 360};
  }

  static fs::path* dir_;
  static Result* result_;
};

fs::path* MenuViewTest::dir_ = nullptr;
Result* MenuViewTest::result_ = nullptr;

TEST_F(MenuViewTest, BesideTheMenuLiesAShadedLandscape) {
  ASSERT_EQ(result_->status, 0) << result_->err;
  auto shot = Shot("view_a");
  ASSERT_TRUE(shot);
  const engine::Rect region = WorldRegion();
  ASSERT_GT(region.w, 100);
  // Ground: green stands above red and blue, as the sky's blue never does.
  auto ground = [](Pixel p) { return p.g > p.r + 10 && p.g > p.b + 10; };
  EXPECT_GT(Fraction(*shot, region, ground), 0.3);
  // Shaded, lit and hazy: many tones, not one flat fill.
  std::set<int> tones;
  for (float y = region.y; y < region.Top(); y += 2) {
    for (float x = region.x; x < region.Right(); x += 2) {
      Pixel p = At(*shot, x, y);
      tones.insert((p.r / 8) << 10 | (p.g / 8) << 5 | (p.b / 8));
    }
  }
  EXPECT_GT(tones.size(), 60u);
}

TEST_F(MenuViewTest, TheViewMovesWhileTheMenuWaits) {
  ASSERT_EQ(result_->status, 0) << result_->err;
  auto a = Shot("view_a"), b = Shot("view_b");
  ASSERT_TRUE(a && b);
  EXPECT_GT(Changed(*a, *b, WorldRegion()), 0.1);
  // The menu itself stays put: the Play button's middle is the same in both.
  const engine::Rect play = Layout("0_MainMenu").at("MainMenu.BtnPlay");
  EXPECT_LT(Changed(*a, *b, {play.x + 20, play.y + 10, 40, play.h - 20}), 0.01);
}

}  // namespace
}  // namespace window_test
