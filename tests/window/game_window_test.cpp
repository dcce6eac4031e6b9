// The window itself, in this process, on a virtual display: any size, a missing font, and a
// steady game step that allocates nothing while the window draws. This file replaces the global
// operator new for the whole test program; it counts only while a test asks it to.

#include "app/window/game_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/render/view.h"
#include "app/runner_hooks.h"
#include "app/window/icon_shapes.h"
#include "app/window/ui_builder.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/model_look.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "game/core/_PlayerPrefs.h"
#include "scenes/engine_test_scenes.h"
#include "scenes/scenes.h"
#include "tests/support/counting_allocator.h"
#include "tests/window/window_support.h"

namespace app::window {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// One connection to the display for the whole program: the windows of the tests come and go on
// it instead of connecting anew each time (which a busy virtual server may refuse now and then).
class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (GameWindow::DisplayNamed()) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  void TearDown() override {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};
const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameHooks(hooks_);
    options_.mute = true;
  }

  // A fresh engine on `scene` (build index), the world live as in a person's game.
  std::unique_ptr<engine::Engine> StartEngine(int scene) {
    auto e = std::make_unique<engine::Engine>(engine::EngineConfig{{}, false, 0});
    hooks_.world(true);
    e->SetBuildList(scenes::MakeBuildList());
    e->Start(scene);
    return e;
  }

  RunnerHooks hooks_;
  PlayOptions options_;
  std::ostringstream errors_;
};

TEST_F(GameWindowTest, DrawsAtEverySizeFromOnePixelTo8K) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  auto engine = StartEngine(0);
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7680, 4320}, std::pair{3, 2000},
                      std::pair{2000, 3}, std::pair{1280, 720}}) {
    window->Resize(w, h);
    for (int i = 0; i < 3; ++i) {
      window->PumpEvents(*engine, false);
      engine->Step(kFrame);
      window->Draw(*engine);
      window->Present();
    }
    engine::LayoutSpace box = window->Box();
    EXPECT_GT(box.scale, 0.0f) << w << " x " << h;
  }
  EXPECT_FALSE(engine->HasQuit());
}

// A person's window takes its own shape: at 19.5:9 the canvas reaches both edges (no bars), and
// in portrait the game gives way to the turn-your-device screen (dark, with light words).
TEST_F(GameWindowTest, APersonsWindowFillsAWideShapeAndAsksToTurnInPortrait) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  if (!window->UsesGl()) GTEST_SKIP() << "no GL: " << errors_.str();
  auto engine = StartEngine(0);
  window->StartPlay(*engine, hooks_);
  auto frame = [&] {
    for (int i = 0; i < 3; ++i) {
      window->PumpEvents(*engine, true);
      window->PersonStep(*engine);
    }
    window->Draw(*engine);
  };
  window->Resize(1560, 720);
  frame();
  EXPECT_EQ(engine->screenWidth, 1560);
  auto dark = [](const std::uint8_t p[3]) { return p[0] < 40 && p[1] < 40 && p[2] < 50; };
  for (int x : {2, 1557}) {
    std::uint8_t p[3] = {};
    ASSERT_TRUE(window->ReadPixel(x, 360, p));
    EXPECT_FALSE(dark(p)) << "a bar at x " << x;
  }
  window->Present();
  window->Resize(540, 960);
  frame();
  int darkCount = 0, light = 0;
  for (int y = 0; y < 960; y += 8) {
    for (int x = 0; x < 540; x += 8) {
      std::uint8_t p[3] = {};
      window->ReadPixel(x, y, p);
      darkCount += dark(p);
      light += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  }
  const int samples = (960 / 8) * (540 / 8);
  EXPECT_GT(darkCount, samples * 7 / 10);
  EXPECT_GT(light, 20);
  window->Present();
}

TEST_F(GameWindowTest, AMissingFontGivesOneWarningAndBoxesForCaptions) {
  ::setenv("SWORDPLAY_FONT", "/nonexistent/font.ttf", 1);
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ::unsetenv("SWORDPLAY_FONT");
  ASSERT_TRUE(window) << errors_.str();
  EXPECT_FALSE(window->HasFont());
  const std::string e = errors_.str();
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  EXPECT_NE(e.find("no font"), std::string::npos) << e;
  auto engine = StartEngine(0);
  engine->Step(kFrame);
  window->Draw(*engine);
  window->Present();
  const std::string after = errors_.str();
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1) << after;
}

TEST_F(GameWindowTest, TheGameStepAllocatesNothingWhileTheWindowDraws) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  auto engine = StartEngine(0);
  // Level 10 unlocked and chosen, as the level selection leaves it.
  game::_PlayerPrefs::SetLevelNumber(10);
  game::_PlayerPrefs::SetCurrentLevelNumber(10);
  engine->LoadScene(2);
  auto frame = [&] {
    engine->Step(kFrame);
    window->Draw(*engine);
    window->Present();
  };
  for (int i = 0; i < 150; ++i) frame();  // warm: every list at its size
  ASSERT_EQ(engine->ActiveScene()->Name(), "2_Gameplay");
  long stepping = 0, drawing = 0;
  for (int i = 0; i < 60; ++i) {
    testing_support::g_allocations = 0;
    testing_support::g_counting = true;
    engine->Step(kFrame);
    testing_support::g_counting = false;
    stepping += testing_support::g_allocations.load();
    testing_support::g_allocations = 0;
    testing_support::g_counting = true;
    window->Draw(*engine);
    testing_support::g_counting = false;
    drawing += testing_support::g_allocations.load();
    window->Present();
  }
  EXPECT_EQ(stepping, 0);
  // Drawing reuses its buffers and cached text too (the countdown's new strings aside: a second
  // of play renders one new caption).
  EXPECT_LE(drawing, 4);
}

// A warm GL frame of level 10 drawn again and again while a hit's red edge shows: the frame,
// its edge included, adds nothing to the heap.
TEST_F(GameWindowTest, AWarmFrameWithAHitsEdgeAllocatesNothing) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  if (!window->UsesGl()) GTEST_SKIP() << "no GL here: " << errors_.str();
  auto engine = StartEngine(0);
  game::_PlayerPrefs::SetLevelNumber(10);
  game::_PlayerPrefs::SetCurrentLevelNumber(10);
  engine->LoadScene(2);
  for (int i = 0; i < 150; ++i) {  // warm: the gameplay scene loaded, every list at its size
    engine->Step(kFrame);
    window->Draw(*engine);
    window->Present();
  }
  ASSERT_EQ(engine->ActiveScene()->Name(), "2_Gameplay");
  // The camera the world is seen through.
  const engine::Camera* camera = render::ActiveCamera(*engine);
  ASSERT_NE(camera, nullptr);
  auto& eye = const_cast<engine::SceneObject&>(camera->Object());
  engine::ViewEffects* effects = eye.Get<engine::ViewEffects>() ? eye.Get<engine::ViewEffects>()
                                                                : &eye.Add<engine::ViewEffects>();
  ASSERT_NE(effects, nullptr);
  effects->edgeFlash = 1.0f;
  window->Draw(*engine);  // the edge's first frame
  window->Present();
  long drawing = 0;
  for (int i = 0; i < 30; ++i) {
    effects->edgeFlash = 1.0f - 0.02f * static_cast<float>(i);
    testing_support::g_allocations = 0;
    testing_support::g_counting = true;
    window->Draw(*engine);
    testing_support::g_counting = false;
    drawing += testing_support::g_allocations.load();
    window->Present();
  }
  EXPECT_GT(window->DrawCalls(), 1);
  EXPECT_EQ(drawing, 0);
}

// The GL pass's UI builder, headless: a warm frame of level 10's HUD (its countdown ticking) adds
// nothing to the heap, glyphs and batch included.
TEST_F(GameWindowTest, AWarmUiFrameAllocatesNothing) {
  std::ostringstream warnings;
  GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(), warnings);
  ASSERT_TRUE(atlas.HasFont()) << warnings.str();
  UiBuilder builder(atlas, nullptr);
  UiBatch batch;
  auto engine = StartEngine(0);
  game::_PlayerPrefs::SetLevelNumber(10);
  game::_PlayerPrefs::SetCurrentLevelNumber(10);
  engine->LoadScene(2);
  const auto space = engine::LayoutSpace::For(1280, 720);
  // Warm: ten seconds of the countdown, so that every digit's glyph has been drawn once.
  for (int i = 0; i < 600; ++i) {
    engine->Step(kFrame);
    builder.Build(*engine, space, batch);
  }
  ASSERT_EQ(engine->ActiveScene()->Name(), "2_Gameplay");
  ASSERT_FALSE(batch.Vertices().empty());
  long building = 0;
  for (int i = 0; i < 120; ++i) {
    engine->Step(kFrame);
    testing_support::g_allocations = 0;
    testing_support::g_counting = true;
    builder.Build(*engine, space, batch);
    testing_support::g_counting = false;
    building += testing_support::g_allocations.load();
  }
  EXPECT_EQ(building, 0);
}

// Each icon is its own picture inside its square, and a button a finger holds down is drawn
// darker than when it is let go.
TEST_F(GameWindowTest, IconsDifferAndAHeldButtonLooksPressed) {
  std::vector<std::vector<UiVertex>> drawn;
  for (engine::Icon icon :
       {engine::Icon::kPause, engine::Icon::kExtraHealth, engine::Icon::kSound,
        engine::Icon::kSoundOff, engine::Icon::kMusic, engine::Icon::kVibration,
        engine::Icon::kLock, engine::Icon::kBack, engine::Icon::kClose, engine::Icon::kSettings,
        engine::Icon::kPlay, engine::Icon::kRotate, engine::Icon::kTarget, engine::Icon::kValley,
        engine::Icon::kMountain, engine::Icon::kFort, engine::Icon::kBook, engine::Icon::kSwords}) {
    UiBatch batch;
    DrawIcon(batch, icon, {100, 100}, 80, UiColor{255, 255, 255, 255});
    ASSERT_FALSE(batch.Vertices().empty()) << static_cast<int>(icon);
    for (const UiVertex& v : batch.Vertices()) {
      EXPECT_NEAR(v.x, 100, 42) << static_cast<int>(icon);
      EXPECT_NEAR(v.y, 100, 42) << static_cast<int>(icon);
    }
    auto same = [&](const std::vector<UiVertex>& other) {
      if (other.size() != batch.Vertices().size()) return false;
      for (size_t i = 0; i < other.size(); ++i) {
        if (std::abs(other[i].x - batch.Vertices()[i].x) > 0.5f ||
            std::abs(other[i].y - batch.Vertices()[i].y) > 0.5f) {
          return false;
        }
      }
      return true;
    };
    for (const auto& other : drawn) EXPECT_FALSE(same(other)) << static_cast<int>(icon);
    drawn.push_back(batch.Vertices());
  }

  engine::Engine engine;
  engine.SetBuildList(scenes::MakeEngineTestBuildList());
  engine.Start(0);
  engine::SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.Add<engine::Canvas>();
  engine::SceneObject& b = engine.CreateObject("Button", &canvas);
  b.Add<engine::LayoutRect>().Centered({0, 0}, {200, 100});
  b.Add<engine::Look>().Fill({1, 1, 1, 1});
  b.Add<engine::Button>();
  std::ostringstream warnings;
  GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(), warnings);
  UiBuilder builder(atlas, nullptr);
  UiBatch batch;
  const auto space = engine::LayoutSpace::For(1280, 720);
  auto brightest = [&] {
    builder.Build(engine, space, batch);
    int most = 0;
    for (const UiVertex& v : batch.Vertices()) most = std::max<int>(most, v.color.r);
    return most;
  };
  engine.Step(kFrame);
  const int up = brightest();
  engine.Input().QueuePointer(engine::InputState::PointerAction::Down, {640, 360});
  engine.Step(kFrame);
  const int held = brightest();
  EXPECT_EQ(up, 255);
  EXPECT_LT(held, 200);
  // Any finger holding it down, not only the primary pointer, as touch routing says.
  engine.Input().QueuePointer(engine::InputState::PointerAction::Up);
  engine.Step(kFrame);
  EXPECT_EQ(brightest(), 255);
  engine.Input().QueueFinger(3, engine::InputState::PointerAction::Down, {700, 380});
  engine.Step(kFrame);
  EXPECT_LT(brightest(), 200);
}

// A modal panel dims every canvas behind it, a canvas made after its own included: the other
// canvas's button is drawn before the backdrop and a touch on it reaches the panel while the
// panel shows; once the panel is hidden it is drawn and pressed as before.
TEST_F(GameWindowTest, AModalPanelDimsTheCanvasesMadeAfterItsOwn) {
  engine::Engine engine;
  engine.SetBuildList(scenes::MakeEngineTestBuildList());
  engine.Start(0);
  engine::SceneObject& hud = engine.CreateObject("Hud");
  hud.Add<engine::Canvas>();
  engine::SceneObject& panel = engine.CreateObject("Panel", &hud);
  panel.Add<engine::LayoutRect>().Centered({0, 0}, {400, 300});
  panel.Add<engine::Look>().Fill({0.2f, 0.3f, 0.4f, 1}).Modal({0, 0, 0, 0.6f});
  engine::SceneObject& other = engine.CreateObject("Lessons");
  other.Add<engine::Canvas>();
  engine::SceneObject& line = engine.CreateObject("Line", &other);
  line.Add<engine::LayoutRect>().At({0.5f, 1}, {0, -20}, {300, 60});
  line.Add<engine::Look>().Fill({1, 1, 1, 1});
  line.Add<engine::Button>();
  engine::LayoutResolver resolver;
  const engine::Vec2 onLine(640, 670);
  std::ostringstream warnings;
  GlyphAtlas atlas(GlyphAtlas::DefaultFontPath(), warnings);
  UiBuilder builder(atlas, nullptr);
  UiBatch batch;
  const auto space = engine::LayoutSpace::For(1280, 720);
  // The first vertex of the white box and of the backdrop (black at 60%), -1 for none.
  auto firstOf = [&](std::uint8_t r, std::uint8_t a) {
    const std::vector<UiVertex>& v = batch.Vertices();
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i].color.r == r && v[i].color.g == r && v[i].color.a == a) return static_cast<int>(i);
    }
    return -1;
  };
  engine.Step(kFrame);
  builder.Build(engine, space, batch);
  const int box = firstOf(255, 255), backdrop = firstOf(0, 153);
  ASSERT_GE(box, 0);
  ASSERT_GE(backdrop, 0);
  EXPECT_LT(box, backdrop);
  EXPECT_EQ(engine::HitTest(resolver.Resolve(engine), onLine).object, &panel);

  panel.Hide();
  engine.Step(kFrame);
  builder.Build(engine, space, batch);
  EXPECT_GE(firstOf(255, 255), 0);
  EXPECT_EQ(firstOf(0, 153), -1);
  EXPECT_EQ(engine::HitTest(resolver.Resolve(engine), onLine).object, &line);
}

// A person's mouse: the events a click on the privacy notice's Accept and then on Play make,
// through the window's own event handling and the engine's touch routing.
// A link the game opens while a person plays leaves a note on the screen: a dark pill with light
// words near the bottom, over the UI. (A refused address, so that no browser starts here.)
TEST_F(GameWindowTest, ALinkTapShowsItsNoteOnTheScreen) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  if (!window->UsesGl()) GTEST_SKIP() << "no GL: " << errors_.str();
  if (!window->HasFont()) GTEST_SKIP() << "no font";
  window->Resize(1280, 720);
  auto engine = StartEngine(0);
  window->StartPlay(*engine, hooks_);
  auto frame = [&] {
    window->PumpEvents(*engine, true);
    window->PersonStep(*engine);
    window->Draw(*engine);
  };
  for (int i = 0; i < 30; ++i) {
    frame();
    window->Present();
  }
  frame();
  // The pill's middle line: 110 reference px above the bottom, 48 high, centred.
  const engine::LayoutSpace box = window->Box();
  auto sample = [&](std::vector<std::array<std::uint8_t, 3>>& out) {
    out.clear();
    const engine::Vec2 left = box.ToWindow(engine::Vec2(box.refWidth * 0.5f - 150, 134));
    const float step = 2.0f * box.scale;
    for (int k = 0; k < 150; ++k) {
      std::array<std::uint8_t, 3> p{};
      window->ReadPixel(static_cast<int>(left.x + k * step), static_cast<int>(left.y), p.data());
      out.push_back(p);
    }
  };
  std::vector<std::array<std::uint8_t, 3>> before, after;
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
  EXPECT_GT(dark, 40) << "no dark pill";
  EXPECT_GT(light, 3) << "no words on the pill";
  EXPECT_NE(errors_.str().find("That link cannot be opened."), std::string::npos);
}

TEST_F(GameWindowTest, APersonClicksThroughTheNoticeAndPlay) {
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  window->TakePersonInput(hooks_);
  auto engine = StartEngine(0);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      window->PumpEvents(*engine, /*personPlays=*/true);
      window->PersonStep(*engine);
      window->Draw(*engine);
      window->Present();
    }
  };
  frames(2);
  auto click = [&](engine::Vec2 reference) {
    // Reference points (origin bottom left) in the window's pixels.
    engine::Vec2 at = window->Box().ToWindow(reference);
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window->Handle(), &ww, &wh);
    window->OutputSize(pw, ph);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x * ww / pw);
    e.button.y = static_cast<int>(at.y * wh / ph);
    SDL_PushEvent(&e);
    frames(2);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    frames(2);
  };
  ASSERT_TRUE(engine->FindActive("MainMenu.policy"));
  click({770, 225});  // MainMenu.BtnAccept
  frames(5);
  EXPECT_FALSE(engine->FindActive("MainMenu.policy"));
  click({640, 530});  // MainMenu.BtnPlay
  frames(150);
  EXPECT_EQ(engine->ActiveScene()->Name(), "1_LevelSelection");
}

TEST_F(GameWindowTest, F12WritesAScreenshotOfTheWindow) {
  std::string pattern = (fs::temp_directory_path() / "window-f12-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  options_.screenshots = fs::path(pattern) / "shots";  // made when missing
  std::unique_ptr<GameWindow> window = GameWindow::Open(options_, errors_);
  ASSERT_TRUE(window) << errors_.str();
  auto engine = StartEngine(0);
  engine->Step(kFrame);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F12;
  SDL_PushEvent(&e);
  window->PumpEvents(*engine, /*personPlays=*/true);
  auto shot = window_test::LoadPng(options_.screenshots / "swordplay-1.png");
  ASSERT_TRUE(shot) << errors_.str();
  EXPECT_EQ(shot->width, window->Box().windowWidth);
  EXPECT_FALSE(engine->Input().KeyHeld("F12"));  // the window's own key, not the game's
  std::error_code ec;
  fs::remove_all(pattern, ec);
}

TEST(PlayWithoutDisplayTest, ExitsTwoWithOneClearLine) {
  fs::path dir = fs::temp_directory_path();
  window_test::Result r = window_test::Swordplay(
      dir, "play --mute", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace app::window
