// Input of a frame: keys pressed for one frame, keys held, and the fingers' queues.

#include <string>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

// Checks that key and finger requests take effect frame by frame. Each test queues requests on the
// engine's InputState, steps frames with Frames, and reads the result through the static Input
// functions or the same InputState. A request changes nothing until a frame runs, so a check
// placed before Frames still sees the old state. The scene starts empty, as these checks use no
// objects.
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
  // The down edge belongs to the first frame alone, so three more frames leave only the held
  // state.
  Frames(3);
  EXPECT_FALSE(Input::KeyDown("W"));
  EXPECT_TRUE(Input::KeyHeld("W"));
  engine.Input().ReleaseKey("W");
  Frames(1);
  EXPECT_FALSE(Input::KeyHeld("W"));
  EXPECT_FALSE(Input::KeyHeld("Other"));
}

TEST_F(InputTest, PointerEventsArriveOnePerFrameInOrder) {
  // All three events are queued before a frame runs, yet each frame takes just one, so a quick tap
  // cannot lose its press.
  engine.Input().QueuePointer(InputState::PointerAction::Down, {100, 50});
  engine.Input().QueuePointer(InputState::PointerAction::Move, {130, 40});
  engine.Input().QueuePointer(InputState::PointerAction::Up);
  Frames(1);
  EXPECT_TRUE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(100, 50));
  Frames(1);
  EXPECT_FALSE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerHeld());
  // Measured from the position of the frame before: 130 - 100 = 30 and 40 - 50 = -10.
  EXPECT_EQ(engine.Input().PointerDelta(), Vec2(30, -10));
  Frames(1);
  EXPECT_TRUE(Input::PointerReleased());
  EXPECT_FALSE(Input::PointerHeld());
  // The Up was queued without a position, so the pointer stays where the Move left it.
  EXPECT_EQ(Input::PointerPosition(), Vec2(130, 40));
  Frames(1);
  EXPECT_FALSE(Input::PointerReleased());
  EXPECT_EQ(engine.Input().PointerDelta(), Vec2(0, 0));
}

TEST_F(InputTest, EachFingerHasItsOwnQueueAndState) {
  using A = InputState::PointerAction;
  InputState& in = engine.Input();
  in.QueueFinger(0, A::Down, {100, 100});
  in.QueueFinger(0, A::Move, {120, 100});
  in.QueueFinger(2, A::Down, {900, 200});
  in.QueueFinger(2, A::Up);
  Frames(1);
  EXPECT_TRUE(in.FingerPressed(0));
  EXPECT_TRUE(in.FingerPressed(2));
  EXPECT_FALSE(in.FingerHeld(1));
  EXPECT_EQ(in.FingerPosition(2), Vec2(900, 200));
  // The first frame took finger 0's Down, which leaves its Move waiting.
  EXPECT_EQ(in.Queued(0), 1u);
  Frames(1);
  EXPECT_TRUE(in.FingerHeld(0));  // finger 2 coming up leaves finger 0 down
  EXPECT_EQ(in.FingerDelta(0), Vec2(20, 0));
  EXPECT_TRUE(in.FingerReleased(2));
  EXPECT_FALSE(in.FingerHeld(2));
  // Finger 0 is the primary pointer.
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(120, 100));
}

TEST_F(InputTest, AFingerOutsideTheRangeIsIgnored) {
  using A = InputState::PointerAction;
  InputState& in = engine.Input();
  for (int f : {-1, InputState::kFingers, 1 << 30}) {
    in.QueueFinger(f, A::Down, {1, 1});
    EXPECT_EQ(in.Queued(f), 0u);
  }
  Frames(1);
  for (int f = -1; f <= InputState::kFingers; ++f) EXPECT_FALSE(in.FingerHeld(f)) << f;
  EXPECT_EQ(in.FingerPosition(-1), Vec2(0.0f));
}

}  // namespace
}  // namespace engine::testing
