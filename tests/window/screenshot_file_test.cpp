// Screenshots are written through a temporary file of their own: a link planted at any name the
// writer might pick never gets another file overwritten, and stale temporary files go.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/window/screenshot.h"

namespace app::window {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScreenshotFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "shot-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // A software renderer on a surface: no display needed.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    SDL_SetRenderDrawColor(renderer_, 200, 40, 40, 255);
    SDL_RenderClear(renderer_);
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(ScreenshotFileTest, APlantedLinkIsNeverFollowedAndStaleTemporaryFilesGo) {
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  // Links at every name a writer of this process could pick first.
  const std::string pid = std::to_string(::getpid());
  fs::create_symlink(victim, dir_ / (".swordplay-shot-" + pid));
  for (int n = 1; n <= 8; ++n) {
    fs::create_symlink(victim, dir_ / (".swordplay-shot-" + pid + "-" + std::to_string(n)));
  }
  // Left by a writer that no longer runs.
  std::ofstream(dir_ / ".swordplay-shot-999999999-3") << "half a picture";

  const fs::path shot = dir_ / "shot.png";
  EXPECT_EQ(WriteScreenshot(renderer_, shot), "");
  EXPECT_EQ(ReadFile(victim), "keep me");
  EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".swordplay-shot-")) << name << " was left behind";
  }
}

TEST_F(ScreenshotFileTest, ALinkInPlaceOfTheScreenshotIsReplacedNotWrittenThrough) {
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "keep me";
  const fs::path shot = dir_ / "shot.png";
  fs::create_symlink(victim, shot);
  EXPECT_EQ(WriteScreenshot(renderer_, shot), "");
  EXPECT_EQ(ReadFile(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(shot));
  EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace app::window
