#include "app/window/input_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"

namespace app::window {
namespace {

using Action = engine::InputState::PointerAction;

SDL_Event Key(SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  return e;
}

// A mouse event at a window pixel (y runs down from the top of the 720-pixel window).
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = e.motion.which = which;
  e.button.x = e.motion.x = x;
  e.button.y = e.motion.y = y;
  return e;
}

// A touch at a point of the window, 0 .. 1 each way from the top left.
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class InputBridgeTest : public ::testing::Test {
 protected:
  void Send(const SDL_Event& e) { bridge_.Handle(e, box_, engine::Vec2(1.0f)); }
  void Step() {
    bridge_.Flush(engine_);
    engine_.Step(1.0 / 60.0);
  }
  const engine::InputState& In() { return engine_.Input(); }
  engine::Engine engine_;
  engine::LayoutSpace box_ = engine::LayoutSpace::For(1280, 720);
  InputBridge bridge_;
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

// Both events arrive before one flush, so a bridge that kept just the final state would lose the
// tap.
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
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 200, 1240));
  Step();
  EXPECT_TRUE(engine_.Input().PointerHeld());
  EXPECT_NEAR(engine_.Input().PointerPosition().x, 100.0f, 0.01f);
  EXPECT_NEAR(engine_.Input().PointerPosition().y, 100.0f, 0.01f);
}

// Touches are fingers of their own: the first takes finger 0, the next the lowest free one; the
// mouse events SDL makes from touches are left out.
TEST_F(InputBridgeTest, TouchesAreFingersAndTheirMouseCopiesAreLeftOut) {
  Send(Touch(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID));
  Send(Touch(SDL_FINGERDOWN, 78, 0.75f, 0.25f));
  Step();
  EXPECT_TRUE(In().FingerPressed(0));
  EXPECT_NEAR(In().FingerPosition(0).x, 320.0f, 0.01f);
  EXPECT_NEAR(In().FingerPosition(0).y, 360.0f, 0.01f);
  EXPECT_TRUE(In().FingerPressed(1));
  EXPECT_NEAR(In().FingerPosition(1).x, 960.0f, 0.01f);
  EXPECT_NEAR(In().FingerPosition(1).y, 540.0f, 0.01f);
  EXPECT_FALSE(In().FingerHeld(2));
  // The mouse cannot take finger 0 while a touch holds it; the first touch lifts, the second
  // stays; a new touch takes the freed finger 0.
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Touch(SDL_FINGERUP, 77, 0.25f, 0.5f));
  Send(Touch(SDL_FINGERMOTION, 78, 0.5f, 0.25f));
  Step();
  EXPECT_TRUE(In().FingerReleased(0));
  EXPECT_NEAR(In().FingerPosition(1).x, 640.0f, 0.01f);
  Send(Touch(SDL_FINGERDOWN, 79, 0.5f, 0.5f));
  Step();
  EXPECT_TRUE(In().FingerPressed(0));
  EXPECT_TRUE(In().FingerHeld(1));
  // Touches beyond the engine's fingers, broken positions and unknown lifts are left out.
  for (SDL_FingerID id = 100; id < 110; ++id) Send(Touch(SDL_FINGERDOWN, id, 0.1f, 0.1f));
  Send(Touch(SDL_FINGERDOWN, 200, std::nanf(""), 0.1f));
  Send(Touch(SDL_FINGERUP, 999, 0.5f, 0.5f));
  Step();
  for (int f = 2; f < engine::InputState::kFingers; ++f) EXPECT_TRUE(In().FingerPressed(f)) << f;
  EXPECT_TRUE(In().FingerHeld(0));
}

// 1,000 clicks between two steps fold into one: the engine gets a press and a release, and the
// button clicks once, not for 1,000 steps.
TEST_F(InputBridgeTest, AFloodOfClicksFoldsIntoOne) {
  engine_.SetBuildList([] {
    engine::BuildList list;
    list.Add("S", [](engine::Scene& s) {
      engine::SceneObject& canvas = s.Create("Canvas");
      canvas.Add<engine::Canvas>();
      engine::SceneObject& b = s.Create("Button", &canvas);
      b.Add<engine::LayoutRect>().Centered({0, 0}, {200, 100});
      b.Add<engine::Image>();
    });
    return list;
  }());
  engine_.Start(0);
  int clicks = 0;
  engine_.Find("Button")->Add<engine::Button>().AddListener(
      engine::Listener::Function([&clicks] { ++clicks; }));
  for (int i = 0; i < 1000; ++i) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
    Send(Mouse(SDL_MOUSEBUTTONUP, 640, 360));
  }
  EXPECT_LE(bridge_.Pending(0), InputBridge::kMostEvents);
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(In().Queued(0), 0u);
  EXPECT_EQ(bridge_.Pending(0), 0u);
}

// 100,000 events of every kind, with steps between some of them: what the window holds and what
// the engine has queued stay bounded, and all of it is drained a step or two after the flood.
TEST_F(InputBridgeTest, AFloodOfEventsIsBoundedAndDrainsAtOnce) {
  for (int i = 0; i < 100000; ++i) {
    const float t = static_cast<float>(i % 97) / 97.0f;
    const SDL_FingerID id = i % 7;
    switch (i % 6) {
      case 0:
        Send(Touch(SDL_FINGERDOWN, id, t, 0.5f));
        break;
      case 1:
        Send(Touch(SDL_FINGERMOTION, id, 0.5f, t));
        break;
      case 2:
        Send(Touch(SDL_FINGERUP, id, t, t));
        break;
      case 3:
        Send(Mouse(SDL_MOUSEBUTTONDOWN, i % 1280, i % 720));
        break;
      case 4:
        Send(Mouse(SDL_MOUSEMOTION, i % 1280, 360));
        break;
      default:
        Send(Key(i % 12 == 5 ? SDLK_j : SDLK_k, i % 4 < 2));
        break;
    }
    if (i % 10000 == 0) Step();
    for (int f = 0; f < engine::InputState::kFingers; ++f) {
      ASSERT_LE(bridge_.Pending(f), InputBridge::kMostEvents);
      ASSERT_LE(In().Queued(f), InputBridge::kMostEvents);
    }
  }
  Send(Mouse(SDL_MOUSEBUTTONUP, 0, 0));
  for (SDL_FingerID id = 0; id < 7; ++id) Send(Touch(SDL_FINGERUP, id, 0, 0));
  Send(Key(SDLK_j, false));
  Send(Key(SDLK_k, false));
  // The engine takes one event of a finger a step: a finger's few folded events are its last.
  for (std::size_t i = 0; i <= InputBridge::kMostEvents; ++i) Step();
  for (int f = 0; f < engine::InputState::kFingers; ++f) {
    EXPECT_EQ(bridge_.Pending(f), 0u) << f;
    EXPECT_EQ(In().Queued(f), 0u) << f;
    EXPECT_FALSE(In().FingerHeld(f)) << f;
  }
  EXPECT_FALSE(In().KeyHeld("J"));
  EXPECT_FALSE(In().KeyHeld("K"));
}

// Past the step's key budget presses are left out, but a key that is down still comes up.
TEST_F(InputBridgeTest, AKeyFloodLeavesNoKeyStuck) {
  Send(Key(SDLK_l, true));
  Step();
  ASSERT_TRUE(In().KeyHeld("L"));
  for (std::size_t i = 0; i < InputBridge::kMostKeyEvents + 10; ++i) {
    Send(Key(SDLK_j, i % 2 == 0));
  }
  Send(Key(SDLK_w, true));  // past the budget: left out
  Send(Key(SDLK_l, false));
  Step();
  EXPECT_FALSE(In().KeyHeld("L"));
  EXPECT_FALSE(In().KeyHeld("W"));
  EXPECT_TRUE(In().KeyDown("J"));  // down and up again within the step: a press
  Step();
  EXPECT_FALSE(In().KeyHeld("J"));
}

}  // namespace
}  // namespace app::window
