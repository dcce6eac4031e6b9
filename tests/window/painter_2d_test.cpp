// The 2D painter, the window's fallback where no OpenGL ES 3.0 context can be had
// (SWORDPLAY_NO_GL forces it): it draws the looks' icons, from the same shapes the GL pass uses,
// where the GL pass puts them, and a link's note over the screen.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner_hooks.h"
#include "app/window/game_window.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "tests/window/window_support.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

bool Light(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST(Painter2dTest, IconsAreDrawnWhereTheGlPassDrawsThem) {
  std::string pattern = (fs::temp_directory_path() / "painter-2d-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir(pattern);
  Result r = Swordplay(
      dir, "play --script '" + Script("menu").string() + "' --screenshots shots --unpaced --mute",
      "SWORDPLAY_NO_GL=1");
  ASSERT_EQ(r.status, 0) << r.err;
  auto menu = LoadPng(dir / "shots" / "menu.png");
  auto settings = LoadPng(dir / "shots" / "settings.png");
  ASSERT_TRUE(menu && settings);
  const auto layout = Layout("0_MainMenu");
  // Settings: a gear in the square at the left of its caption, on the button's blue.
  const engine::Rect button = layout.at("MainMenu.BtnSetting");
  const float side = std::min(button.h * 0.62f, button.w * 0.3f);
  const float pad = (button.h - side) * 0.5f;
  const engine::Rect gear{button.x + pad, button.y + pad, side, side};
  EXPECT_GT(Fraction(*menu, gear, Light), 0.15) << "no gear at the left of Settings";
  // Sound, a tall tile: its speaker in the upper part, over the words.
  const engine::Rect tile = layout.at("MainMenu.btnSound");
  const engine::Rect upper{tile.x + tile.w * 0.3f, tile.y + tile.h * 0.6f, tile.w * 0.4f,
                           tile.h * 0.2f};
  EXPECT_GT(Fraction(*settings, upper, Light), 0.1) << "no speaker on the Sound switch";
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A link opened while a person plays leaves its note: a dark pill with light words near the
// bottom, over the UI. (A refused address, so that no browser starts here.)
TEST(Painter2dTest, ALinkTapShowsItsNote) {
  ::setenv("SWORDPLAY_NO_GL", "1", 1);
  std::ostringstream errors;
  app::PlayOptions options;
  options.mute = true;
  std::unique_ptr<app::window::GameWindow> window = app::window::GameWindow::Open(options, errors);
  ::unsetenv("SWORDPLAY_NO_GL");
  ASSERT_TRUE(window) << errors.str();
  ASSERT_FALSE(window->UsesGl());
  if (!window->HasFont()) GTEST_SKIP() << "no font";
  window->Resize(1280, 720);
  app::RunnerHooks hooks;
  app::InstallGameHooks(hooks);
  auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{{}, false, 0});
  hooks.world(true);
  engine->SetBuildList(scenes::MakeBuildList());
  engine->Start(0);
  window->StartPlay(*engine, hooks);
  auto frame = [&] {
    window->PumpEvents(*engine, true);
    window->PersonStep(*engine);
    window->Draw(*engine);
  };
  for (int i = 0; i < 30; ++i) {
    frame();
    window->Present();
  }
  // The pill's middle line: 110 reference px above the bottom, 48 high, centred (the 2D painter
  // keeps the 1280 x 720 canvas).
  auto sample = [&](std::vector<std::array<std::uint8_t, 3>>& out) {
    out.clear();
    const engine::Letterbox box = engine::Letterbox::For(1280, 720);
    const engine::Vec2 left = box.ToWindow(engine::Vec2(640 - 120, 134));
    for (int k = 0; k < 120; ++k) {
      std::array<std::uint8_t, 3> p{};
      window->ReadPixel(static_cast<int>(left.x + k * 2 * box.scale), static_cast<int>(left.y),
                        p.data());
      out.push_back(p);
    }
  };
  std::vector<std::array<std::uint8_t, 3>> before, after;
  frame();
  sample(before);
  window->Present();
  ASSERT_TRUE(engine->openAddress);
  engine->openAddress("file:///etc/passwd");
  frame();
  sample(after);
  window->Present();
  int changed = 0, dark = 0, light = 0;
  for (size_t k = 0; k < after.size(); ++k) {
    const auto& a = after[k];
    const auto& b = before[k];
    changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    dark += a[0] < 45 && a[1] < 45 && a[2] < 55;
    light += a[0] > 180 && a[1] > 180 && a[2] > 180;
  }
  EXPECT_GT(changed, 20) << "the note left the screen as it was";
  EXPECT_GT(dark, 30) << "no dark pill";
  EXPECT_GT(light, 2) << "no words in the pill";
}

}  // namespace
}  // namespace window_test
