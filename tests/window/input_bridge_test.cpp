#include "app/window/input_bridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace app::window {
namespace {

SDL_Event Key(SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

class InputBridgeTest : public ::testing::Test {
 protected:
  void Send(const SDL_Event& e) { bridge_.Handle(e, box_, engine::Vec2(1.0f), layout_); }
  void Step() {
    bridge_.Flush(engine_);
    engine_.Step(1.0 / 60.0);
  }
  engine::Engine engine_;
  engine::LayoutSpace box_ = engine::LayoutSpace::For(1280, 720);
  std::vector<engine::ResolvedRect> layout_;
  std::vector<engine::Vec2> moves_;
  InputBridge bridge_{[this](float x, float y) { moves_.emplace_back(x, y); }, "MovePad"};
};

TEST_F(InputBridgeTest, KeysGoInUnderTheirNamesWhileHeld) {
  Send(Key(SDLK_w, true));
  Step();
  EXPECT_TRUE(engine_.Input().KeyDown("W"));
  EXPECT_TRUE(engine_.Input().KeyHeld("W"));
  Step();
  EXPECT_FALSE(engine_.Input().KeyDown("W"));
  EXPECT_TRUE(engine_.Input().KeyHeld("W"));
  Send(Key(SDLK_w, false));
  Step();
  EXPECT_FALSE(engine_.Input().KeyHeld("W"));
}

TEST_F(InputBridgeTest, APressAndReleaseBetweenTwoStepsIsDownForOneStep) {
  Send(Key(SDLK_ESCAPE, true));
  Send(Key(SDLK_ESCAPE, false));
  Step();
  EXPECT_TRUE(engine_.Input().KeyDown("Escape"));
  Step();
  EXPECT_FALSE(engine_.Input().KeyHeld("Escape"));
}

TEST_F(InputBridgeTest, TheMousePointerLandsOnTheReferenceCanvas) {
  // A 2560 x 1440 window: twice the reference; window y runs down, the canvas's up.
  box_ = engine::LayoutSpace::For(2560, 1440);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 200;
  down.button.y = 1240;
  Send(down);
  Step();
  EXPECT_TRUE(engine_.Input().PointerHeld());
  EXPECT_NEAR(engine_.Input().PointerPosition().x, 100.0f, 0.01f);
  EXPECT_NEAR(engine_.Input().PointerPosition().y, 100.0f, 0.01f);
}

// Only a press on the object named as the move pad drives the move input; a drag moves it on and
// the release lets go.
TEST_F(InputBridgeTest, APressOnTheNamedPadDrivesTheMove) {
  engine::SceneObject pad("MovePad"), other("Other");
  layout_ = {engine::ResolvedRect{.object = &other, .rect = {0, 0, 400, 400}, .active = true},
             engine::ResolvedRect{.object = &pad, .rect = {100, 100, 200, 200}, .active = true}};
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = e.motion.x = x;
    e.button.y = e.motion.y = y;
    return e;
  };
  // Window y runs down from the top of the 720-pixel window.
  Send(mouse(SDL_MOUSEBUTTONDOWN, 50, 720 - 50));  // on the other object only
  Send(mouse(SDL_MOUSEBUTTONUP, 50, 720 - 50));
  EXPECT_TRUE(moves_.empty());
  Send(mouse(SDL_MOUSEBUTTONDOWN, 200, 720 - 200));  // the pad's centre
  Send(mouse(SDL_MOUSEMOTION, 300, 720 - 200));      // its right edge
  Send(mouse(SDL_MOUSEBUTTONUP, 300, 720 - 200));
  ASSERT_EQ(moves_.size(), 3u);
  EXPECT_EQ(moves_[0], engine::Vec2(0.0f));
  EXPECT_NEAR(moves_[1].x, 1.0f, 1e-5f);
  EXPECT_EQ(moves_[2], engine::Vec2(0.0f));
}

TEST(InputBridgePadTest, ThePadsCentreIsRestAndItsEdgeFullSpeed) {
  engine::Rect pad{100, 100, 200, 200};
  EXPECT_EQ(InputBridge::PadVector(pad, {200, 200}), engine::Vec2(0.0f));
  engine::Vec2 right = InputBridge::PadVector(pad, {300, 200});
  EXPECT_NEAR(right.x, 1.0f, 1e-5f);
  engine::Vec2 far = InputBridge::PadVector(pad, {900, 900});
  EXPECT_NEAR(far.x * far.x + far.y * far.y, 1.0f, 1e-4f);
  EXPECT_EQ(InputBridge::PadVector(engine::Rect{0, 0, 0, 0}, {1, 1}), engine::Vec2(0.0f));
}

}  // namespace
}  // namespace app::window
