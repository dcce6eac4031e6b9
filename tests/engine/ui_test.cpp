// UI widgets: buttons and their listeners, image fill, scrollbars and the scroll-view drag.

#include "engine/ui.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Puts a button with three listeners under a panel. The probe that two of them call sits on a
// separate object, so a test can destroy the target and keep the button.
class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](Scene& s) {
      SceneObject& panel = s.Create("Panel");
      target = &AddProbe(s.Create("Target"), "T");
      button = &s.Create("Btn", &panel).Add<Button>();
      button->AddListener(Listener::Bound(*target, "Take", 3));
      button->AddListener(Listener::Bound(*target, "Ping"));
      button->AddListener(Listener::Function([this] { log.push_back("function"); }));
    });
    // Drops what the probe noted during the start, so that the log holds only what clicks cause.
    log.clear();
  }
  Probe* target = nullptr;
  Button* button = nullptr;
};

TEST_F(UiTest, AClickRunsTheListenersInOrder) {
  EXPECT_TRUE(button->Click());
  // The probe's entries begin with the frame number, 0 here because no frame has run. The plain
  // function adds its text without one.
  EXPECT_EQ(log, (Log{"0 T.Take 3", "0 T.Ping", "function"}));
  EXPECT_EQ(target->lastArg, 3);
}

TEST_F(UiTest, AListenerWhoseTargetIsGoneDoesNothing) {
  Objects::DestroyNow(target->Object());
  // Cleared after the destruction, so anything the probe notes on its way out does not count as a
  // result of the click.
  log.clear();
  // The click still counts as taken: the two listeners bound to the lost target are passed over
  // and the third runs.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(log, (Log{"function"}));
}

// The setup is a plain function pointer, so the lambdas below cannot capture anything and work
// only on the button they are given.
struct IgnoredTapCase {
  const char* name;
  void (*setUp)(Button&);
};

void PrintTo(const IgnoredTapCase& c, std::ostream* os) { *os << c.name; }

class IgnoredTap : public UiTest, public ::testing::WithParamInterface<IgnoredTapCase> {};

TEST_P(IgnoredTap, TheButtonIgnoresTheTap) {
  GetParam().setUp(*button);
  EXPECT_FALSE(button->Click());
  EXPECT_TRUE(log.empty());
}

// Four separate reasons to refuse a tap. In the last one the button's own flag stays shown, so its
// ancestors have to be considered as well.
INSTANTIATE_TEST_SUITE_P(
    Ui, IgnoredTap,
    ::testing::Values(IgnoredTapCase{"Disabled", [](Button& b) { b.SetEnabled(false); }},
                      IgnoredTapCase{"NotInteractable", [](Button& b) { b.interactable = false; }},
                      IgnoredTapCase{"Hidden", [](Button& b) { b.Object().Hide(); }},
                      IgnoredTapCase{"ParentHidden",
                                     [](Button& b) { b.Object().Parent()->Hide(); }}),
    [](const ::testing::TestParamInfo<IgnoredTapCase>& info) { return info.param.name; });

struct ClampCase {
  float in;
  float out;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.in << " becomes " << c.out; }

class FillClamp : public UiTest, public ::testing::WithParamInterface<ClampCase> {};

// Both widgets get the same input, so one table of cases covers the two clamps.
TEST_P(FillClamp, ImageFillAndScrollbarValueStayWithinZeroAndOne) {
  Image& image = engine.Find("Panel")->Add<Image>();
  image.SetFillAmount(GetParam().in);
  EXPECT_FLOAT_EQ(image.FillAmount(), GetParam().out);
  Scrollbar& bar = engine.Find("Panel")->Add<Scrollbar>();
  bar.SetValue(GetParam().in);
  EXPECT_FLOAT_EQ(bar.Value(), GetParam().out);
}

// One value below the range, one above, both ends and one inside that must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Ui, FillClamp,
                         ::testing::Values(ClampCase{-0.5f, 0.0f}, ClampCase{0.0f, 0.0f},
                                           ClampCase{0.35f, 0.35f}, ClampCase{1.0f, 1.0f},
                                           ClampCase{1.7f, 1.0f}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) {
                           // A test name may not contain a minus sign or a point, so the number's
                           // text goes through CaseName.
                           return CaseName("Set" + ShortText(info.param.in));
                         });

TEST_F(UiTest, NotANumberLeavesFillAndScrollbarAsTheyWere) {
  // Not-a-number compares false with everything and can slip through a clamp made of comparisons.
  // The value set first is neither 0 nor 1, so the check can tell keeping it from falling back to
  // an end of the range.
  Image& image = engine.Find("Panel")->Add<Image>();
  image.SetFillAmount(0.25f);
  image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  Scrollbar& bar = engine.Find("Panel")->Add<Scrollbar>();
  bar.SetValue(0.75f);
  bar.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(bar.Value(), 0.75f);
}

// Adds a scroll view tied to a scrollbar that starts at 0.5, which leaves room to move either way.
class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject& row = Objects::Create("Row");
    bar = &row.Add<Scrollbar>();
    view = &row.Add<ScrollView>();
    view->scrollbar = Ref<Scrollbar>(bar);
    bar->SetValue(0.5f);
  }
  // The queued event takes effect when a frame runs, so each call runs one. Only x varies between
  // calls.
  void Pointer(InputState::PointerAction action, float x) {
    engine.Input().QueuePointer(action, Vec2(x, 300));
    Frames(1);
  }
  Scrollbar* bar = nullptr;
  ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, AHeldDragMovesTheScrollbarAgainstTheFinger) {
  Pointer(InputState::PointerAction::Down, 600);
  EXPECT_TRUE(view->Dragging());
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // 800 px stand for the whole range, and each step is measured from the pointer's previous
  // position, not from the press: 0.5 + 80 / 800 = 0.6, then 0.6 - 160 / 800 = 0.4.
  Pointer(InputState::PointerAction::Move, 520);  // 80 px left: 0.1 further along
  EXPECT_FLOAT_EQ(bar->Value(), 0.6f);
  Pointer(InputState::PointerAction::Move, 680);  // 160 px right: 0.2 back
  EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
  // 1320 px to the right would take off 1.65, so the bar stops at 0.
  Pointer(InputState::PointerAction::Move, 2000);
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
  Pointer(InputState::PointerAction::Up, 2000);
  EXPECT_FALSE(view->Dragging());
  // Were the pointer still held, these 2000 px to the left would push the bar to 1.
  Pointer(InputState::PointerAction::Move, 0);  // not held: no drag
  EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
  Pointer(InputState::PointerAction::Down, 1000);
  Pointer(InputState::PointerAction::Move, -1000);
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
}

// Infinite positions (a float overflowed on the way in) make the drag's step not-a-number; the
// scrollbar keeps a number.
TEST_F(ScrollViewTest, InfinitePointerPositionsNeverMakeTheScrollbarNotANumber) {
  const float inf = std::numeric_limits<float>::infinity();
  // Infinity minus infinity is not-a-number, so the first move has no usable step; the second has
  // an infinite one.
  Pointer(InputState::PointerAction::Down, inf);
  Pointer(InputState::PointerAction::Move, inf);
  Pointer(InputState::PointerAction::Move, -inf);
  EXPECT_FALSE(std::isnan(bar->Value()));
  // Lifts the pointer and drags again with ordinary positions, to show that nothing of the
  // infinite ones lingers in the view or the bar.
  Pointer(InputState::PointerAction::Up, 0);
  Pointer(InputState::PointerAction::Down, 600);
  Pointer(InputState::PointerAction::Move, 520);
  EXPECT_FALSE(std::isnan(bar->Value()));
  EXPECT_GE(bar->Value(), 0.0f);
  EXPECT_LE(bar->Value(), 1.0f);
}

TEST_F(ScrollViewTest, AnInactiveScrollViewIgnoresTheDrag) {
  // The same drag moves an active view's bar to 0.6.
  view->Object().Hide();
  Pointer(InputState::PointerAction::Down, 600);
  Pointer(InputState::PointerAction::Move, 520);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
}

}  // namespace
}  // namespace engine::testing
