// Touch routing: the top-most button or blocking object under a point, and clicks made of a press
// and a release through the primary pointer.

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

}  // namespace
}  // namespace engine::testing
