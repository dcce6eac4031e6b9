// The world pass on a real ES 3.0 context (llvmpipe under the virtual display), over the live
// gameplay scene, checked by regions of what it drew: the player is a figure, not a box; the
// horse shows under its rider; the picture is shaded; a fallen enemy lies wider than tall; the
// draw calls stay few; and drawing changes nothing in the scene. A character's pixels are found
// by drawing the frame again with that character alone painted in one flat colour: what changed
// is the character. Set SWORDPLAY_WORLD_SHOTS to a folder to keep the pictures.

#include "app/window/world_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "app/render/model_builder.h"
#include "app/render/model_mesh.h"
#include "app/render/view.h"
#include "app/render/view_blocking.h"
#include "app/window/gl/context.h"
#include "app/window/gl/gl.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/model_look.h"
#include "engine/png_image.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/HorseController.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MoveInput.h"
#include "scenes/gameplay_builder.h"
#include "scenes/level_names.h"
#include "scenes/scenes.h"

namespace app::window {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;

struct Box {
  int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1, pixels = 0;
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
  double Fill() const {
    return pixels ? static_cast<double>(pixels) / (static_cast<double>(Width()) * Height()) : 0;
  }
};

class WorldRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    gl::Context::RequestAttributes();
    window_ =
        SDL_CreateWindow("world", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window_) << SDL_GetError();
    std::string why;
    context_ = gl::Context::Create(window_, why);
    ASSERT_TRUE(context_) << why;
    std::ostringstream errors;
    ASSERT_TRUE(renderer_.Init(errors)) << errors.str();
  }
  void TearDown() override {
    engine_.reset();
    context_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Level `level` of the gameplay scene, live, past its first frames.
  void Play(int level) {
    engine_.emplace();
    platform::LiveWorld::SetEnabled(true);
    engine_->SetBuildList(scenes::MakeBuildList());
    game::_PlayerPrefs::SetLevelNumber(level);
    game::_PlayerPrefs::SetCurrentLevelNumber(level);
    engine_->Start(game::kGameplayIndex);
    Step(3);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_->Step(kFrame);
      Draw();  // every step drawn, as the window does: poses blend frame by frame
    }
  }
  engine::SceneObject* Find(const std::string& name) { return engine_->FindActive(name); }

  void Draw() {
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    WorldViewport viewport;
    viewport.width = kWidth;
    viewport.height = kHeight;
    viewport.aspect = static_cast<float>(kWidth) / kHeight;
    renderer_.Draw(*engine_, viewport);
  }
  // What the last draw left, top row first.
  engine::Texture Read() {
    engine::Texture t;
    t.width = kWidth;
    t.height = kHeight;
    t.rgba.resize(static_cast<size_t>(kWidth) * kHeight * 4);
    std::vector<std::uint8_t> rows(t.rgba.size());
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t row = static_cast<size_t>(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y) {
      std::copy_n(&rows[row * (kHeight - 1 - y)], row, &t.rgba[row * y]);
    }
    return t;
  }
  engine::Texture Shoot(const std::string& name) {
    Draw();
    engine::Texture t = Read();
    if (const char* dir = std::getenv("SWORDPLAY_WORLD_SHOTS")) {
      std::filesystem::create_directories(dir);
      std::vector<std::uint8_t> png = engine::EncodePng(t);
      std::ofstream(std::filesystem::path(dir) / (name + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    }
    return t;
  }
  // The pixels of `o`'s model: those that change when it alone is painted flat magenta. The
  // frame is drawn without the clock moving, so nothing else changes.
  Box Silhouette(engine::SceneObject& o, const engine::Texture& normal) {
    auto* look = o.Get<engine::ModelLook>();
    EXPECT_NE(look, nullptr);
    if (!look) return {};
    const engine::Palette kept = look->palette;
    const engine::Color key{1.0f, 0.0f, 1.0f, 1.0f};
    look->palette.primary = look->palette.secondary = look->palette.accent = look->palette.skin =
        key;
    Draw();
    engine::Texture keyed = Read();
    look->palette = kept;
    Box b;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c)
          d = std::max(d, std::abs(normal.rgba[i + c] - keyed.rgba[i + c]));
        if (d <= 24) continue;
        ++b.pixels;
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
    }
    return b;
  }
  static int Colours(const engine::Texture& t) {
    std::set<int> seen;
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) {
      seen.insert((t.rgba[i] >> 2) << 12 | (t.rgba[i + 1] >> 2) << 6 | (t.rgba[i + 2] >> 2));
    }
    return static_cast<int>(seen.size());
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<gl::Context> context_;
  WorldRenderer renderer_;
  std::optional<engine::Engine> engine_;
};

TEST_F(WorldRendererTest, LevelOneShowsAShadedPlaceAndAPlayerShapedLikeAPerson) {
  Play(1);
  Step(30);
  engine::Texture shot = Shoot("level1");
  EXPECT_GT(Colours(shot), 300);  // lit, hazed and tiled: far from a few flat fills
  engine::SceneObject* player = Find(game::kPlayerObjectName);
  ASSERT_NE(player, nullptr);
  Box b = Silhouette(*player, shot);
  ASSERT_GT(b.pixels, 400) << "the player is in view";
  EXPECT_LT(b.Fill(), 0.65) << b.Width() << " x " << b.Height();  // a figure, not a block
  EXPECT_GT(b.Height(), b.Width());                               // standing
  EXPECT_GT(b.y0, kHeight / 3);  // low in the picture: its top below the upper third
  EXPECT_LE(renderer_.DrawCalls(), 40);
}

TEST_F(WorldRendererTest, LevelTwoShowsTheHorseUnderItsRider) {
  Play(2);
  engine::SceneObject* player = Find(game::kPlayerObjectName);
  engine::SceneObject* horse = Find("Game_Controller.horse");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(horse, nullptr);
  player->SetPosition(horse->Position() - engine::Vec3(1.5f, 0, 0));
  Step(2);
  engine_->Input().PressKey("E");
  Step(2);
  engine_->Input().ReleaseKey("E");
  Step(60);
  auto* ride = horse->Get<platform::HorseController>();
  ASSERT_NE(ride, nullptr);
  ASSERT_EQ(ride->CurrentPhase(), platform::HorseController::Phase::Riding);
  platform::MoveInput::Set({0, 1});
  Step(40);
  engine::Texture shot = Shoot("level2-mounted");
  Box h = Silhouette(*horse, shot);
  EXPECT_GT(h.pixels, 1500) << "the horse is in view";
  Box p = Silhouette(*player, shot);
  EXPECT_GT(p.pixels, 200) << "so is its rider";
  EXPECT_LT(p.y1, h.y1);  // the rider sits above the horse's hooves
}

TEST_F(WorldRendererTest, AFallenEnemyLiesWiderThanTall) {
  Play(10);
  engine::SceneObject* player = Find(game::kPlayerObjectName);
  engine::SceneObject* enemy = Find(scenes::EnemyName(10, 4));
  ASSERT_NE(player, nullptr);
  ASSERT_NE(enemy, nullptr);
  // The player stands a few metres before the enemy, looking at it side-on from its left.
  enemy->Get<platform::MeleeCharacter>()->TakeDamage(1000.0f);
  Step(50);
  ASSERT_TRUE(enemy->IsActive());
  player->SetPosition(enemy->Position() + engine::Vec3(0.0f, 0.0f, -5.0f));
  Step(2);
  engine::Texture shot = Shoot("level10-fallen");
  Box b = Silhouette(*enemy, shot);
  ASSERT_GT(b.pixels, 100) << "the body is in view";
  EXPECT_GT(b.Width(), b.Height());
}

TEST_F(WorldRendererTest, AFightShowsTheEnemiesAheadAndTheBarsOverThem) {
  Play(10);
  engine::SceneObject* player = Find(game::kPlayerObjectName);
  ASSERT_NE(player, nullptr);
  player->SetPosition(scenes::LevelOrigin(10) + engine::Vec3(0.0f, 0.0f, 36.0f));
  Step(40);
  engine_->Input().PressKey("J");
  Step(8);
  engine_->Input().ReleaseKey("J");
  engine::Texture shot = Shoot("level10-fight");
  EXPECT_GE(renderer_.List().Bars().size(), 2u);
  EXPECT_LE(renderer_.DrawCalls(), 40);
  int seen = 0;
  for (int k = 1; k <= 8; ++k) {
    if (engine::SceneObject* e = Find(scenes::EnemyName(10, k)))
      seen += Silhouette(*e, shot).pixels > 50;
  }
  EXPECT_GE(seen, 2);
}

}  // namespace
}  // namespace app::window

namespace app::window {
namespace {

// Level 1 starts among trees, some standing about the player and so left out of the picture:
// their shadows go with them (they were a wide dark patch about the player's feet), while the
// player's own shadow stays.
TEST_F(WorldRendererTest, ATreeLeftOutAboutThePlayerLeavesNoShadow) {
  Play(1);
  const engine::Camera* camera = render::ActiveCamera(*engine_);
  ASSERT_NE(camera, nullptr);
  const render::ViewCamera view =
      render::ViewCamera::Of(*camera, static_cast<float>(kWidth) / kHeight);
  std::set<const engine::SceneObject*> leftOut;
  for (const render::DrawItem& item : renderer_.List().Items()) {
    if (item.key.kind != engine::ModelKind::Tree) continue;
    const render::ModelMesh mesh = render::BuildModel(item.key);
    if (render::BlockingOf(item, mesh.Min(), mesh.Max(), renderer_.List(), view.eye) ==
        render::Blocking::LeftOut) {
      leftOut.insert(item.object);
    }
  }
  ASSERT_FALSE(leftOut.empty()) << "the player starts among trees";
  const engine::Texture shot = Shoot("level1-among-trees");
  // The same frame with those trees casting no shadow at all: the same picture.
  engine_->ForEachObject([&](engine::SceneObject& o) {
    if (leftOut.count(&o)) o.Get<engine::ModelLook>()->castsShadow = false;
  });
  Draw();
  EXPECT_TRUE(Read().rgba == shot.rgba) << "a tree left out still casts its shadow";
  // The player's shadow is drawn: without it, the picture changes.
  engine::SceneObject* player = Find(game::kPlayerObjectName);
  ASSERT_NE(player, nullptr);
  player->Get<engine::ModelLook>()->castsShadow = false;
  Draw();
  EXPECT_FALSE(Read().rgba == shot.rgba) << "the player's shadow is not drawn";
  player->Get<engine::ModelLook>()->castsShadow = true;
}

// Every level, as it starts: drawn shaded, within the draw-call budget (the UI pass adds its
// own), and the same scene afterwards as before: drawing changes nothing.
TEST_F(WorldRendererTest, EveryLevelDrawsShadedWithFewDrawCalls) {
  for (int level = 1; level <= scenes::kGameplayLevels; ++level) {
    Play(level);
    Step(4);
    engine::SceneObject* player = Find(game::kPlayerObjectName);
    ASSERT_NE(player, nullptr);
    const engine::Vec3 at = player->Position();
    engine::Texture shot = Shoot("start-level" + std::to_string(level));
    EXPECT_GT(Colours(shot), 200) << "level " << level;
    EXPECT_LE(renderer_.DrawCalls(), 40) << "level " << level;
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_EQ(player->Position(), at) << "level " << level;
  }
}

}  // namespace
}  // namespace app::window

namespace app::window {
namespace {

// An enemy winding up holds its weapon high over its head: plain to see before the blow lands.
TEST_F(WorldRendererTest, AWindUpShowsTheWeaponRaisedOverTheHead) {
  Play(10);
  engine::SceneObject* player = Find(game::kPlayerObjectName);
  ASSERT_NE(player, nullptr);
  player->SetPosition(scenes::LevelOrigin(10) + engine::Vec3(0.0f, 0.0f, 38.0f));
  engine::SceneObject* winding = nullptr;
  for (int i = 0; i < 600 && !winding; ++i) {
    Step(1);
    for (int k = 1; k <= 8 && !winding; ++k) {
      engine::SceneObject* e = Find(scenes::EnemyName(10, k));
      const auto* pose = e ? e->Get<engine::ModelPose>() : nullptr;
      if (pose && pose->action == engine::ModelAction::WindUp && pose->phase > 0.6f) winding = e;
    }
  }
  ASSERT_NE(winding, nullptr) << "an enemy winds up within ten seconds";
  engine::Texture shot = Shoot("level10-windup");
  Box b = Silhouette(*winding, shot);
  ASSERT_GT(b.pixels, 100) << "the enemy is in view";
  // Where the top of its head is on the screen.
  const render::ViewCamera view =
      render::ViewCamera::Of(*render::ActiveCamera(*engine_), static_cast<float>(kWidth) / kHeight);
  const auto* look = winding->Get<engine::ModelLook>();
  engine::Vec2 head, feet;
  ASSERT_TRUE(
      view.Project(winding->Position() + engine::Vec3(0, look->size.y, 0), kWidth, kHeight, head));
  ASSERT_TRUE(view.Project(winding->Position(), kWidth, kHeight, feet));
  const float tall = feet.y - head.y;
  EXPECT_LT(static_cast<float>(b.y0), head.y - 0.15f * tall);  // the hand and blade above it
}

}  // namespace
}  // namespace app::window

namespace app::window {
namespace {

// A hit taken: the screen's edge glows red while the middle stays as it was, and the flashed
// character shows lighter.
TEST_F(WorldRendererTest, AHitShowsARedEdgeAndAFlash) {
  Play(10);
  Step(2);
  const engine::Camera* camera = render::ActiveCamera(*engine_);
  ASSERT_NE(camera, nullptr);
  auto* effects = camera->Object().Get<engine::ViewEffects>();
  if (!effects)
    effects = &const_cast<engine::SceneObject&>(camera->Object()).Add<engine::ViewEffects>();
  effects->edgeFlash = 0.0f;
  effects->shake = 0.0f;
  engine::Texture calm = Shoot("calm");
  effects->edgeFlash = 1.0f;
  engine::Texture hit = Shoot("edge");
  auto at = [](const engine::Texture& t, int x, int y) {
    const std::uint8_t* p = &t.rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const auto edgeCalm = at(calm, 4, kHeight / 2), edgeHit = at(hit, 4, kHeight / 2);
  EXPECT_GT(edgeHit[0] - edgeHit[2], edgeCalm[0] - edgeCalm[2] + 60);  // much redder
  EXPECT_EQ(at(calm, kWidth / 2, kHeight / 2), at(hit, kWidth / 2, kHeight / 2));
  effects->edgeFlash = 0.0f;

  engine::SceneObject* player = Find(game::kPlayerObjectName);
  ASSERT_NE(player, nullptr);
  auto* pose = player->Get<engine::ModelPose>();
  ASSERT_NE(pose, nullptr);
  Box body = Silhouette(*player, calm);
  ASSERT_GT(body.pixels, 100);
  pose->flash = 0.2f;
  engine::Texture flashed = Shoot("flash");
  long before = 0, after = 0;
  for (int y = body.y0; y <= body.y1; ++y) {
    for (int x = body.x0; x <= body.x1; ++x) {
      for (int c = 0; c < 3; ++c) {
        before += at(calm, x, y)[c];
        after += at(flashed, x, y)[c];
      }
    }
  }
  EXPECT_GT(after, before + before / 10);
}

}  // namespace
}  // namespace app::window
