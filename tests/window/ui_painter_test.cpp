// How the window paints UI objects, checked on pixels of the drawn frame: sprite pixels, bars,
// canvas-group alpha, dimmed buttons, outlines and a switched-off canvas. Each case builds one
// object on a canvas of its own over an empty test scene.

#include "app/window/ui_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "app/window/game_window.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "scenes/engine_test_scenes.h"

namespace app::window {
namespace {

// Colour channels from 0 to 255; alpha is dropped.
struct Rgb {
  int r, g, b;
};

class UiPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayOptions options;
    options.mute = true;
    window_ = GameWindow::Open(options, errors_);
    ASSERT_TRUE(window_) << errors_.str();
    window_->Resize(1280, 720);
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetBuildList(scenes::MakeEngineTestBuildList());
    engine_->Start(0);
    canvas_ = &engine_->CreateObject("TestCanvas");
    canvas_->Add<engine::Canvas>();
  }
  // A 200 x 200 object centred on the screen, under the canvas.
  engine::SceneObject& Box(const char* name, engine::Color fill) {
    engine::SceneObject& o = engine_->CreateObject(name, canvas_);
    o.Add<engine::LayoutRect>().Centered({0, 0}, {200, 200});
    o.Add<engine::Look>().Fill(fill).cornerRadius = 0.0f;
    return o;
  }
  // The drawn frame's pixel at a reference point (origin bottom left).
  Rgb Pixel(float x, float y) {
    for (int i = 0; i < 3; ++i) window_->PumpEvents(*engine_, false);
    window_->Draw(*engine_);
    engine::Vec2 at = window_->Box().ToWindow(engine::Vec2(x, y));
    std::uint8_t rgba[3] = {};
    window_->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y), rgba);
    window_->Present();
    return {rgba[0], rgba[1], rgba[2]};
  }

  // Declared before the window that is opened with it, so it is destroyed after the window.
  std::ostringstream errors_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::SceneObject* canvas_ = nullptr;
};

TEST_F(UiPainterTest, ALookFillsItsRectangle) {
  Box("Red", {1, 0, 0, 1});
  Rgb in = Pixel(640, 360), out = Pixel(640, 600);
  EXPECT_GT(in.r, 240);
  EXPECT_LT(in.g, 10);
  EXPECT_LT(out.r, 200);  // the sky around it
}

TEST_F(UiPainterTest, ASpriteWithPixelsIsDrawnAsItsPicture) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = texture->height = 2;
  // Four opaque green pixels over a red fill: red in the sample would mean the fill was drawn
  // instead of the picture.
  texture->rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  engine::SceneObject& o = Box("Icon", {1, 0, 0, 1});
  auto sprite = engine::MakeSprite("icon");
  sprite->texture = texture;
  o.Add<engine::Image>().sprite = sprite;
  Rgb p = Pixel(640, 360);
  EXPECT_GT(p.g, 240);
  EXPECT_LT(p.r, 10);
}

TEST_F(UiPainterTest, AFillAmountIsABar) {
  engine::SceneObject& o = Box("Bar", {1, 1, 1, 1});
  // A quarter of 200 is 50, so the bar fills x 540 to 590: 560 lies inside it and 700 in the empty
  // part.
  o.Add<engine::Image>().SetFillAmount(0.25f);
  Rgb filled = Pixel(560, 360), empty = Pixel(700, 360);
  EXPECT_GT(filled.r, 240);
  EXPECT_LT(empty.r, 120);
}

TEST_F(UiPainterTest, CanvasGroupAlphaFadesEverythingUnderIt) {
  engine::SceneObject& o = Box("Faded", {1, 0, 0, 1});
  Rgb sky = Pixel(200, 360);  // the same height: the sky may be a gradient from the horizon up
  o.Add<engine::CanvasGroup>().alpha = 0.0f;
  Rgb gone = Pixel(640, 360);
  EXPECT_EQ(gone.r, sky.r);
  EXPECT_EQ(gone.b, sky.b);
  o.Get<engine::CanvasGroup>()->alpha = 0.5f;
  // Half red over the sky: green and blue halve, red does not drop.
  Rgb half = Pixel(640, 360);
  EXPECT_GE(half.r + 2, sky.r);
  EXPECT_NEAR(half.g, sky.g / 2, 12);
  EXPECT_NEAR(half.b, sky.b / 2, 12);
}

TEST_F(UiPainterTest, AButtonThatCannotBePressedIsDimmed) {
  engine::SceneObject& o = Box("Button", {1, 1, 1, 1});
  auto& button = o.Add<engine::Button>();
  // Sampled before the switch, so the same pixel of the same button serves as its own control.
  Rgb lit = Pixel(640, 360);
  button.interactable = false;
  Rgb dim = Pixel(640, 360);
  EXPECT_GT(lit.r, 240);
  EXPECT_LT(dim.r, 160);
}

TEST_F(UiPainterTest, AnOutlineDrawsOnlyItsFrame) {
  engine::SceneObject& o = Box("Outline", {1, 1, 0, 1});
  o.Get<engine::Look>()->frame = 6.0f;
  Rgb edge = Pixel(543, 360), centre = Pixel(640, 360), sky = Pixel(200, 360);
  EXPECT_GT(edge.r, 240);
  EXPECT_GT(edge.g, 240);
  EXPECT_LT(edge.b, 60);
  // Inside the frame: the sky, as beside the box.
  EXPECT_NEAR(centre.b, sky.b, 12);
}

TEST_F(UiPainterTest, ASwitchedOffCanvasShowsNothing) {
  Box("Red", {1, 0, 0, 1});
  canvas_->Get<engine::Canvas>()->SetEnabled(false);
  Rgb centre = Pixel(640, 360), sky = Pixel(200, 360);
  EXPECT_NEAR(centre.g, sky.g, 12);
  EXPECT_NEAR(centre.b, sky.b, 12);
}

}  // namespace
}  // namespace app::window
