// The on-screen move pad: the finger that went down on it drives the move input until it comes
// up; other fingers and what lies above the pad keep their touches.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/ui.h"
#include "platform/LiveWorld.h"
#include "platform/MoveInput.h"
#include "platform/MovePad.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {
namespace {

using A = engine::InputState::PointerAction;
using engine::Vec2;

TEST(MovePadVector, ThePadsCentreIsRestAndItsEdgeFullSpeed) {
  engine::Rect pad{100, 100, 200, 200};
  EXPECT_EQ(MovePad::PadVector(pad, {200, 200}), Vec2(0.0f));
  Vec2 right = MovePad::PadVector(pad, {300, 200});
  EXPECT_NEAR(right.x, 1.0f, 1e-5f);
  Vec2 far = MovePad::PadVector(pad, {900, 900});
  EXPECT_NEAR(far.x * far.x + far.y * far.y, 1.0f, 1e-4f);
  EXPECT_EQ(MovePad::PadVector(engine::Rect{0, 0, 0, 0}, {1, 1}), Vec2(0.0f));
}

// A 200 x 200 pad in the bottom-left corner (centre 140, 140), a button over its top-right
// corner.
class MovePadTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& canvas = s.Create("Canvas");
      canvas.Add<engine::Canvas>();
      engine::SceneObject& o = s.Create("Pad", &canvas);
      o.Add<engine::LayoutRect>().At({0, 0}, {40, 40}, {200, 200});
      o.Add<engine::Image>();
      pad = &o.Add<MovePad>();
      engine::SceneObject& b = s.Create("Button", &canvas);
      b.Add<engine::LayoutRect>().At({0, 0}, {200, 200}, {60, 60});
      b.Add<engine::Image>();
      b.Add<engine::Button>();
    });
    Frames(1);
  }
  void Finger(int f, A action, Vec2 at = {}) {
    engine.Input().QueueFinger(f, action, at);
    Frames(1);
  }
  MovePad* pad = nullptr;
};

TEST_F(MovePadTest, TheFingerThatWentDownOnItDrivesTheMoveUntilItComesUp) {
  Finger(2, A::Down, {140, 140});
  EXPECT_TRUE(pad->Dragging());
  EXPECT_EQ(pad->Finger(), 2);
  EXPECT_EQ(MoveInput::Get(), Vec2(0.0f));
  Finger(2, A::Move, {140, 240});  // the top edge: full ahead
  EXPECT_NEAR(MoveInput::Get().y, 1.0f, 1e-5f);
  // Another finger on the pad, or moving elsewhere, changes nothing.
  Finger(0, A::Down, {60, 140});
  Finger(0, A::Move, {600, 600});
  EXPECT_NEAR(MoveInput::Get().y, 1.0f, 1e-5f);
  Finger(0, A::Up);
  EXPECT_NEAR(MoveInput::Get().y, 1.0f, 1e-5f);
  Finger(2, A::Move, {40, 140});  // dragged off the pad to its left: full left
  EXPECT_NEAR(MoveInput::Get().x, -1.0f, 1e-5f);
  Finger(2, A::Up);
  EXPECT_FALSE(pad->Dragging());
  EXPECT_EQ(MoveInput::Get(), Vec2(0.0f));
}

TEST_F(MovePadTest, APressOnWhatLiesAboveThePadOrBesideItIsNoDrag) {
  Finger(1, A::Down, {230, 230});  // the button over the pad's corner
  Finger(1, A::Move, {140, 140});
  EXPECT_FALSE(pad->Dragging());
  Finger(1, A::Up);
  Finger(1, A::Down, {600, 600});
  EXPECT_FALSE(pad->Dragging());
  EXPECT_EQ(MoveInput::Get(), Vec2(0.0f));
}

TEST_F(MovePadTest, ThePadGoingAwayStopsTheMove) {
  Finger(0, A::Down, {140, 240});
  ASSERT_NEAR(MoveInput::Get().y, 1.0f, 1e-5f);
  pad->Object().Hide();
  Frames(1);
  EXPECT_EQ(MoveInput::Get(), Vec2(0.0f));
  EXPECT_FALSE(pad->Dragging());
}

}  // namespace
}  // namespace platform::testing
