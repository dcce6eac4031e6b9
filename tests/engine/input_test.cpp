// Input of a frame: keys pressed for one frame, keys held, and the pointer queue.

#include <string>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Steps an empty scene and reads the input each frame sees. Requests are made between frames and
// wait until the next step takes them in; the static queries then answer for that frame. Key-down
// and pointer-pressed last a single frame, while held goes on until a release is taken in.
class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([](Scene&) {});
  }
};

TEST_F(InputTest, APressedKeyIsDownAndHeldForOneFrame) {
  engine.Input().PressKey("Escape");
  EXPECT_FALSE(Input::KeyDown("Escape"));  // requests act in the next frame's input step
  Frames(1);
  EXPECT_TRUE(Input::KeyDown("Escape"));
  EXPECT_TRUE(Input::KeyHeld("Escape"));
  Frames(1);
  EXPECT_FALSE(Input::KeyDown("Escape"));
  EXPECT_FALSE(Input::KeyHeld("Escape"));
}

TEST_F(InputTest, AHeldKeyIsDownOnceAndHeldUntilReleased) {
  engine.Input().HoldKey("W");
  Frames(1);
  EXPECT_TRUE(Input::KeyDown("W"));
  Frames(3);
  // Down belonged to the first frame alone; three frames later only held is left.
  EXPECT_FALSE(Input::KeyDown("W"));
  EXPECT_TRUE(Input::KeyHeld("W"));
  engine.Input().ReleaseKey("W");
  Frames(1);
  EXPECT_FALSE(Input::KeyHeld("W"));
  // A name that was never pressed simply reads as not held.
  EXPECT_FALSE(Input::KeyHeld("Other"));
}

TEST_F(InputTest, PointerEventsArriveOnePerFrameInOrder) {
  engine.Input().QueuePointer(InputState::PointerAction::Down, {100, 50});
  // Each event gets its own frame. Taken in together, the press and the release would fall into
  // one frame and no drag could be seen.
  engine.Input().QueuePointer(InputState::PointerAction::Move, {130, 40});
  engine.Input().QueuePointer(InputState::PointerAction::Up);
  Frames(1);
  EXPECT_TRUE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(100, 50));
  Frames(1);
  EXPECT_FALSE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerHeld());
  // (130, 40) - (100, 50) = (30, -10).
  EXPECT_EQ(engine.Input().PointerDelta(), Vec2(30, -10));
  Frames(1);
  EXPECT_TRUE(Input::PointerReleased());
  EXPECT_FALSE(Input::PointerHeld());
  // Up was queued without a position, so the pointer stays where Move left it.
  EXPECT_EQ(Input::PointerPosition(), Vec2(130, 40));
  Frames(1);
  EXPECT_FALSE(Input::PointerReleased());
  EXPECT_EQ(engine.Input().PointerDelta(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine::testing
