// Touch routing: the top-most button or blocking object under a point, clicks made of a press
// and a release of one finger, held controls, the pressed state and the back key.

#include "engine/touch_routing.h"

#include <string>

#include "engine/layout.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

class TouchRoutingTest : public EngineTest {
 protected:
  // A canvas with a "Back" image button under a "Front" button that overlaps its right half.
  void SetUp() override {
    StartWith([this](Scene& s) {
      SceneObject& canvas = s.Create("Canvas");
      canvas.Add<Canvas>();
      back = &AddButton(s, canvas, "Back", {-50, 0});
      front = &AddButton(s, canvas, "Front", {50, 0});
    });
  }
  SceneObject& AddButton(Scene& s, SceneObject& parent, const std::string& name, Vec2 offset) {
    SceneObject& o = s.Create(name, &parent);
    o.Add<LayoutRect>().Centered(offset, {200, 100});
    o.Add<Image>();
    o.Add<Button>().AddListener(Listener::Function([this, name] { log.push_back(name); }));
    return o;
  }
  std::string HitName(Vec2 p) {
    TouchHit hit = engine.Touch().HitTest(engine, p);
    if (!hit.object) return "nothing";
    return hit.object->Name() + (hit.button ? "" : " (blocked)");
  }
  SceneObject& Overlay(const std::string& name) {
    SceneObject& o = engine.CreateObject(name, engine.Find("Canvas"));
    o.Add<LayoutRect>().Stretch();
    o.Add<Image>().color = Color{0, 0, 0, 0};
    return o;
  }
  void Press(Vec2 p) {
    engine.Input().QueuePointer(InputState::PointerAction::Down, p);
    Frames(1);
  }
  void MoveTo(Vec2 p) {
    engine.Input().QueuePointer(InputState::PointerAction::Move, p);
    Frames(1);
  }
  void Release() {
    engine.Input().QueuePointer(InputState::PointerAction::Up);
    Frames(1);
  }
  SceneObject* back = nullptr;
  SceneObject* front = nullptr;
};

TEST_F(TouchRoutingTest, LaterInTheTreeLiesOnTop) {
  EXPECT_EQ(HitName({500, 360}), "Back");
  EXPECT_EQ(HitName({660, 360}), "Front");  // where both lie: the later one
  EXPECT_EQ(HitName({780, 360}), "Front");
  EXPECT_EQ(HitName({100, 100}), "nothing");
}

TEST_F(TouchRoutingTest, InactiveAndUnpressableButtons) {
  front->Hide();
  EXPECT_EQ(HitName({660, 360}), "Back");
  front->Show();
  front->Get<Button>()->interactable = false;
  EXPECT_EQ(HitName({660, 360}), "Front (blocked)");
  front->Get<Button>()->SetEnabled(false);  // no button at all: its image still blocks
  EXPECT_EQ(HitName({660, 360}), "Front (blocked)");
  front->Get<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName({660, 360}), "Back");
}

TEST_F(TouchRoutingTest, AFullScreenOverlayStopsEverythingBelowIt) {
  SceneObject& overlay = Overlay("Overlay");
  EXPECT_EQ(HitName({500, 360}), "Overlay (blocked)");
  overlay.Get<Image>()->raycastTarget = false;
  EXPECT_EQ(HitName({500, 360}), "Back");
}

TEST_F(TouchRoutingTest, CanvasGroupsBlockOrLetThrough) {
  SceneObject& overlay = Overlay("Overlay");
  overlay.Get<Image>()->raycastTarget = false;
  auto& group = overlay.Add<CanvasGroup>();  // blocking on: even without a target image
  EXPECT_EQ(HitName({500, 360}), "Overlay (blocked)");
  group.blocksInput = false;
  overlay.Get<Image>()->raycastTarget = true;  // a group with blocking off lets it through
  EXPECT_EQ(HitName({500, 360}), "Back");
  group.SetEnabled(false);
  EXPECT_EQ(HitName({500, 360}), "Overlay (blocked)");
}

TEST_F(TouchRoutingTest, AButtonUnderANonInteractableGroupCannotBePressed) {
  auto& group = front->Add<CanvasGroup>();
  group.interactable = false;
  EXPECT_EQ(HitName({780, 360}), "Front (blocked)");
}

TEST_F(TouchRoutingTest, ADisabledCanvasTakesNoTouch) {
  engine.Find("Canvas")->Get<Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitName({500, 360}), "nothing");
}

TEST_F(TouchRoutingTest, AModalPanelHoldsTheWholeCanvasButItsButtonsTakeTheirs) {
  SceneObject& panel = engine.CreateObject("Panel", engine.Find("Canvas"));
  panel.Add<LayoutRect>().At({1, 1}, {-10, -10}, {300, 200});
  panel.Add<Image>();
  panel.Add<Look>().Modal();
  SceneObject& ok = engine.CreateObject("Ok", &panel);
  ok.Add<LayoutRect>().Centered({0, 0}, {100, 50});
  ok.Add<Button>();
  EXPECT_EQ(HitName({500, 360}), "Panel (blocked)");
  EXPECT_EQ(HitName({1120, 610}), "Ok");
  panel.Hide();
  EXPECT_EQ(HitName({500, 360}), "Back");
}

TEST_F(TouchRoutingTest, TextsDoNotStopATouch) {
  SceneObject& label = engine.CreateObject("Label", front);
  label.Add<LayoutRect>().Stretch();
  label.Add<Text>().text = "Play";
  EXPECT_EQ(HitName({780, 360}), "Front");
}

TEST_F(TouchRoutingTest, AClickIsAPressAndAReleaseOnTheSameButton) {
  Press({780, 360});
  EXPECT_TRUE(log.empty());  // nothing on the press
  Release();
  EXPECT_EQ(log, (std::vector<std::string>{"Front"}));
}

TEST_F(TouchRoutingTest, ReleasingOnAnotherButtonOrNowhereClicksNothing) {
  Press({780, 360});
  MoveTo({789, 360});  // a little movement is still a click...
  MoveTo({400, 360});  // ...but far away it is not, even over another button
  Release();
  Press({100, 100});
  MoveTo({105, 100});
  Release();
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchRoutingTest, MovingTenPixelsOrMoreCancelsTheClick) {
  Press({780, 360});
  MoveTo({790, 360});
  MoveTo({780, 360});  // back over the press point: still no click
  Release();
  EXPECT_TRUE(log.empty());
  Press({780, 360});
  MoveTo({789.5f, 360});
  Release();
  EXPECT_EQ(log, (std::vector<std::string>{"Front"}));
}

TEST_F(TouchRoutingTest, SomethingOpenedOverTheButtonBeforeTheReleaseStopsTheClick) {
  Press({780, 360});
  Overlay("Overlay");
  Release();
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchRoutingTest, APressThatDragsAScrollViewGivesNoClick) {
  SceneObject& view = engine.CreateObject("View", engine.Find("Canvas"));
  auto& bar = engine.CreateObject("Bar", &view).Add<Scrollbar>();
  view.Add<ScrollView>().scrollbar = Ref<Scrollbar>(bar);
  bar.SetValue(0.5f);
  // The stand-in scroll view takes drags anywhere: a small drag moves it and cancels the click.
  Press({780, 360});
  MoveTo({784, 360});
  Release();
  EXPECT_TRUE(log.empty());
  EXPECT_LT(bar.Value(), 0.5f);
  // A press held still is no drag: the click stands.
  Press({780, 360});
  Release();
  EXPECT_EQ(log, (std::vector<std::string>{"Front"}));
}

TEST_F(TouchRoutingTest, EachFingerClicksOnItsOwn) {
  using A = InputState::PointerAction;
  InputState& in = engine.Input();
  // Finger 1 goes down on Back; finger 3 taps Front meanwhile; then finger 1 lifts.
  in.QueueFinger(1, A::Down, {520, 360});
  Frames(1);
  in.QueueFinger(3, A::Down, {780, 360});
  in.QueueFinger(3, A::Up);
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Front"}));
  in.QueueFinger(1, A::Up);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Front", "Back"}));
  // A finger that moves too far cancels only its own click.
  in.QueueFinger(0, A::Down, {520, 360});
  in.QueueFinger(2, A::Down, {780, 360});
  Frames(1);
  in.QueueFinger(0, A::Move, {540, 360});
  Frames(1);
  in.QueueFinger(0, A::Up);
  in.QueueFinger(2, A::Up);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Front", "Back", "Front"}));
}

TEST_F(TouchRoutingTest, AHeldControlHoldsWhileItsFingerIsDown) {
  using A = InputState::PointerAction;
  auto& b = *front->Get<Button>();
  b.onDown.push_back(Listener::Function([this] { log.push_back("down"); }));
  b.onUp.push_back(Listener::Function([this] { log.push_back("up"); }));
  InputState& in = engine.Input();
  in.QueueFinger(4, A::Down, {780, 360});
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down"}));
  EXPECT_TRUE(engine.Touch().Pressed(b));
  // Sliding off the control keeps it held; it lets go when the finger comes up, with no click.
  in.QueueFinger(4, A::Move, {100, 100});
  Frames(2);
  EXPECT_TRUE(engine.Touch().Pressed(b));
  in.QueueFinger(4, A::Up);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(engine.Touch().Pressed(b));
}

TEST_F(TouchRoutingTest, AHeldControlLetsGoWhenItCanNoLongerBePressed) {
  using A = InputState::PointerAction;
  auto& b = *front->Get<Button>();
  b.onUp.push_back(Listener::Function([this] { log.push_back("up"); }));
  b.onDown.push_back(Listener::Function([this] { log.push_back("down"); }));
  Press({780, 360});
  front->Hide();  // the controls are hidden, as a pause does
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
  EXPECT_FALSE(engine.Touch().Pressed(b));
  front->Show();
  engine.Input().QueueFinger(0, A::Up);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));  // no second "up", no click
}

TEST_F(TouchRoutingTest, AButtonIsPressedWhileItsFingerStaysOnIt) {
  auto& b = *front->Get<Button>();
  EXPECT_FALSE(engine.Touch().Pressed(b));
  Press({780, 360});
  EXPECT_TRUE(engine.Touch().Pressed(b));
  EXPECT_FALSE(engine.Touch().Pressed(*back->Get<Button>()));
  MoveTo({800, 360});  // beyond the click's slop: it would not click now
  EXPECT_FALSE(engine.Touch().Pressed(b));
  Release();
  EXPECT_FALSE(engine.Touch().Pressed(b));
}

// The back key presses the top-most back button a touch could reach.
TEST_F(TouchRoutingTest, TheBackKeyPressesTheReachableBackButton) {
  auto escape = [this] {
    engine.Input().PressKey(TouchRouter::kBackKey);
    Frames(1);
  };
  escape();
  EXPECT_TRUE(log.empty());  // no back button
  // Covered at its centre by Front, Back cannot be reached: nothing is pressed.
  back->Get<Button>()->backKey = true;
  escape();
  EXPECT_TRUE(log.empty());
  front->Get<LayoutRect>()->Centered({300, 0}, {200, 100});
  escape();
  EXPECT_EQ(log, (std::vector<std::string>{"Back"}));
  // Two reachable back buttons: the top-most.
  front->Get<Button>()->backKey = true;
  escape();
  EXPECT_EQ(log, (std::vector<std::string>{"Back", "Front"}));
  // Under an overlay neither is.
  Overlay("Overlay");
  escape();
  EXPECT_EQ(log, (std::vector<std::string>{"Back", "Front"}));
}

}  // namespace
}  // namespace engine::testing
