// The look touch pad stand-in: pointer drags that begin inside its area become look axes, and the
// game's rule runs after each drag step has been taken.

#include <vector>

#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/ui.h"
#include "platform/MeleeTouchPad.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {
namespace {

using engine::InputState;
using engine::Vec2;

// Feeds pointer events to a look pad one frame at a time and collects the axes it reports after
// each drag step. The base fixture places the pad on a plain scene object; the derived one lays it
// out on a canvas next to a button, where objects above the pad compete for the press. In both,
// the place of the press decides whether the moves after it count as a drag.
class TouchPadTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) { pad = &s.Create("Pad").Add<MeleeTouchPad>(); });
    // Set only after StartWith, whose builder assigns pad.
    pad->afterDrag = [this] { axesSeen.push_back(pad->Axes()); };
    Frames(1);
  }
  // Running a frame per event keeps each move a drag step of its own.
  void Pointer(InputState::PointerAction action, Vec2 at = {}) {
    engine.Input().QueuePointer(action, at);
    Frames(1);
  }
  MeleeTouchPad* pad = nullptr;
  std::vector<Vec2> axesSeen;
};

TEST_F(TouchPadTest, ADragInsideTheAreaGivesAxesAndRunsTheRuleAfterEachStep) {
  Pointer(InputState::PointerAction::Down, {900, 300});
  Pointer(InputState::PointerAction::Move, {950, 280});
  Pointer(InputState::PointerAction::Move, {1150, 280});
  ASSERT_EQ(axesSeen.size(), 2u);
  // The move from (900, 300) to (950, 280) is (50, -20) and gives (0.5, -0.2), so 100 units make a
  // full axis. The next move is measured from the last position, not from the press: (200, 0)
  // would be 2 and is held at 1, and y returns to 0.
  EXPECT_EQ(axesSeen[0], Vec2(0.5f, -0.2f));
  EXPECT_EQ(axesSeen[1], Vec2(1.0f, 0.0f));  // clamped to a full axis
  Pointer(InputState::PointerAction::Up);
  EXPECT_FALSE(pad->Dragging());
  EXPECT_EQ(pad->Axes(), Vec2(0.0f));
}

TEST_F(TouchPadTest, APressOutsideTheAreaIsNotADrag) {
  Pointer(InputState::PointerAction::Down, {100, 300});
  // This ends at a point where a press does begin a drag in the test above, so it is the starting
  // point that rules the drag out.
  Pointer(InputState::PointerAction::Move, {900, 300});
  EXPECT_TRUE(axesSeen.empty());
  EXPECT_FALSE(pad->Dragging());
}

TEST_F(TouchPadTest, AHiddenPadTakesNoDrag) {
  pad->Object().Hide();
  Pointer(InputState::PointerAction::Down, {900, 300});
  Pointer(InputState::PointerAction::Move, {950, 300});
  EXPECT_TRUE(axesSeen.empty());
}

// On a canvas the pad is a UI object: what lies above it keeps its touches.
class LaidOutTouchPadTest : public TouchPadTest {
 protected:
  // Builds its own scene instead of calling the base SetUp, so the afterDrag recorder has to be
  // attached again here.
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& canvas = s.Create("Canvas");
      canvas.Add<engine::Canvas>();
      engine::SceneObject& padObject = s.Create("Pad", &canvas);
      padObject.Add<engine::LayoutRect>().Span({0.5f, 0.0f}, {1.0f, 1.0f});
      padObject.Add<engine::Image>();
      pad = &padObject.Add<MeleeTouchPad>();
      engine::SceneObject& attack = s.Create("Attack", &canvas);
      attack.Add<engine::LayoutRect>().At({1, 0}, {-40, 40}, {150, 150});
      attack.Add<engine::Button>();
    });
    pad->afterDrag = [this] { axesSeen.push_back(pad->Axes()); };
    Frames(1);
  }
};

TEST_F(LaidOutTouchPadTest, APressOnAButtonAboveThePadIsNoDrag) {
  Pointer(InputState::PointerAction::Down, {1160, 110});
  Pointer(InputState::PointerAction::Move, {1100, 200});
  EXPECT_TRUE(axesSeen.empty());
  Pointer(InputState::PointerAction::Up);
  // The same pad takes a press away from the button, which shows that the button alone kept the
  // first one.
  Pointer(InputState::PointerAction::Down, {900, 300});
  Pointer(InputState::PointerAction::Move, {950, 300});
  EXPECT_EQ(axesSeen.size(), 1u);
}

TEST_F(LaidOutTouchPadTest, AnOverlayOverThePadStopsItsDrags) {
  engine::SceneObject& overlay = engine.CreateObject("Overlay", engine.Find("Canvas"));
  overlay.Add<engine::LayoutRect>().Stretch();
  // An image without a button is enough to keep touches from the pad.
  overlay.Add<engine::Image>();
  Pointer(InputState::PointerAction::Down, {900, 300});
  Pointer(InputState::PointerAction::Move, {950, 300});
  EXPECT_TRUE(axesSeen.empty());
}

}  // namespace
}  // namespace platform::testing
