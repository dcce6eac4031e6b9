// The area carousel on a row of its own: capture zones, the glide to the card whose zone holds the
// last held position, the growing and shrinking cards, the outline and GameManager.Area.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/menus/AreaHandler.h"
#include "game/menus/SwipeHandler.h"

namespace game::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
using Pointer = engine::InputState::PointerAction;

class SwipeHandlerTest : public ::testing::Test {
 protected:
  // A row of `cards` cards numbered 1 … cards, one outline per area (or `outlines` of them).
  void Build(int cards, int outlines = -1) {
    if (outlines < 0) outlines = cards;
    engine::BuildList list;
    list.Add("Carousel", [cards, outlines](engine::Scene& s) {
      auto& bar = s.Create("Scrollbar").Add<engine::Scrollbar>();
      engine::SceneObject& row = s.Create("Row");
      auto& swipe = row.Add<SwipeHandler>();
      swipe.scrollbar = engine::Ref<engine::SceneObject>(bar.Object());
      for (int i = 0; i < cards; ++i) {
        s.Create("Card" + std::to_string(i + 1), &row).Add<AreaHandler>().num = i + 1;
      }
      for (int i = 0; i < outlines; ++i) {
        swipe.outlines.emplace_back(s.Create("Outline" + std::to_string(i + 1)));
      }
    });
    engine.SetBuildList(std::move(list));
    engine.Start(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  engine::Scrollbar& Bar() { return *engine.Find("Scrollbar")->Get<engine::Scrollbar>(); }
  engine::Vec3 Scale(int card) { return engine.Find("Card" + std::to_string(card))->LocalScale(); }
  bool Lit(int area) { return engine.Find("Outline" + std::to_string(area))->IsActive(); }
  // The finger rests on `value` for one frame (the row follows it), then lets go.
  void ReleaseAt(float value) {
    Bar().SetValue(value);
    engine.Input().QueuePointer(Pointer::Down, {640, 360});
    engine.Input().QueuePointer(Pointer::Up);
  }
  void Hold(float value) {
    Bar().SetValue(value);
    engine.Input().QueuePointer(Pointer::Down, {640, 360});
  }

  engine::Engine engine;
};

struct ReleaseCase {
  const char* name;
  int cards;
  float release;
  float settles;  // where the scrollbar comes to rest
  int centred;    // the enlarged card and GameManager.Area; 0: none (a zone boundary)
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << c.cards << " cards, released at " << c.release;
}

class CarouselRelease : public SwipeHandlerTest,
                        public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(CarouselRelease, TheRowSettlesOnTheCardWhoseZoneHoldsTheRelease) {
  const ReleaseCase& c = GetParam();
  Build(c.cards);
  GameManager::Instance().Area = 9;  // no card carries it: shows whether anything was selected
  ReleaseAt(c.release);
  Frames(150);
  EXPECT_NEAR(Bar().Value(), c.settles, 1e-4);
  if (c.centred == 0) {
    EXPECT_EQ(GameManager::Instance().Area, 9);
    for (int card = 1; card <= c.cards; ++card) {
      EXPECT_FLOAT_EQ(Scale(card).x, 1.0f) << "card " << card;
      EXPECT_FLOAT_EQ(Scale(card).z, 1.0f) << "card " << card;
      EXPECT_TRUE(Lit(card)) << "outlines keep their scene state";
    }
    return;
  }
  EXPECT_EQ(GameManager::Instance().Area, c.centred);
  for (int card = 1; card <= c.cards; ++card) {
    float expected = card == c.centred ? 1.0f : 0.8f;
    EXPECT_NEAR(Scale(card).x, expected, 1e-4) << "card " << card;
    EXPECT_NEAR(Scale(card).y, expected, 1e-4) << "card " << card;
    EXPECT_EQ(Scale(card).z, 0.0f) << "card " << card;
    EXPECT_EQ(Lit(card), card == c.centred) << "outline " << card;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SwipeHandler, CarouselRelease,
    ::testing::Values(
        // Three cards: snap positions 0, 0.5, 1; zones (-0.25, 0.25), (0.25, 0.75), (0.75, 1.25).
        ReleaseCase{"ThreeCardsAtTheStart", 3, 0.0f, 0.0f, 1},
        ReleaseCase{"ThreeCardsJustBeforeTheFirstBoundary", 3, 0.24f, 0.0f, 1},
        ReleaseCase{"ThreeCardsOnTheFirstBoundary", 3, 0.25f, 0.25f, 0},
        // The target stays where the finger let go, while the glide leaves that position.
        ReleaseCase{"ThreeCardsJustPastTheFirstBoundary", 3, 0.26f, 0.5f, 2},
        ReleaseCase{"ThreeCardsAtSixTenths", 3, 0.6f, 0.5f, 2},
        ReleaseCase{"ThreeCardsOnTheSecondBoundary", 3, 0.75f, 0.75f, 0},
        ReleaseCase{"ThreeCardsPastTheSecondBoundary", 3, 0.9f, 1.0f, 3},
        ReleaseCase{"ThreeCardsAtTheEnd", 3, 1.0f, 1.0f, 3},
        // Two cards: zones (-0.5, 0.5) and (0.5, 1.5).
        ReleaseCase{"TwoCardsBeforeTheMiddle", 2, 0.4f, 0.0f, 1},
        ReleaseCase{"TwoCardsOnTheMiddle", 2, 0.5f, 0.5f, 0},
        ReleaseCase{"TwoCardsAfterTheMiddle", 2, 0.6f, 1.0f, 2},
        // Five cards: a quarter apart.
        ReleaseCase{"FiveCardsNearTheSecond", 5, 0.3f, 0.25f, 2},
        ReleaseCase{"FiveCardsOnABoundary", 5, 0.625f, 0.625f, 0},
        ReleaseCase{"FiveCardsNearTheFourth", 5, 0.7f, 0.75f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeHandlerTest, EachGlideFrameClosesATenthOfTheGap) {
  Build(3);
  ReleaseAt(0.6f);
  Frames(1);  // held: the row stays under the finger
  EXPECT_FLOAT_EQ(Bar().Value(), 0.6f);
  Frames(1);
  EXPECT_NEAR(Bar().Value(), 0.59f, 1e-6);
  Frames(1);
  EXPECT_NEAR(Bar().Value(), 0.581f, 1e-6);
}

TEST_F(SwipeHandlerTest, WhileHeldTheRowFollowsTheFingerAndTheCentredCardIsSelected) {
  Build(3);
  Hold(0.6f);
  Frames(30);
  EXPECT_FLOAT_EQ(Bar().Value(), 0.6f);
  EXPECT_EQ(GameManager::Instance().Area, 2);
  EXPECT_TRUE(Lit(2));
  EXPECT_FALSE(Lit(1));

  // Dragged on to the last card, still held: the selection follows at once.
  Bar().SetValue(0.95f);
  Frames(1);
  EXPECT_EQ(GameManager::Instance().Area, 3);
  EXPECT_FLOAT_EQ(Bar().Value(), 0.95f);
}

TEST_F(SwipeHandlerTest, CardsApproachTheirScaleGeometrically) {
  Build(3);
  Frames(1);  // resting on the first card
  EXPECT_FLOAT_EQ(Scale(1).x, 1.0f);
  EXPECT_EQ(Scale(1).z, 0.0f);
  EXPECT_FLOAT_EQ(Scale(2).x, 0.98f);
  EXPECT_FLOAT_EQ(Scale(3).y, 0.98f);
  Frames(1);
  EXPECT_NEAR(Scale(2).x, 0.962f, 1e-6);
}

TEST_F(SwipeHandlerTest, ABoundaryAfterASelectionKeepsIt) {
  Build(3);
  ReleaseAt(0.6f);
  Frames(120);
  ASSERT_EQ(GameManager::Instance().Area, 2);
  engine::Vec3 second = Scale(2), first = Scale(1);

  ReleaseAt(0.25f);
  Frames(60);
  EXPECT_FLOAT_EQ(Bar().Value(), 0.25f);
  EXPECT_EQ(GameManager::Instance().Area, 2);
  EXPECT_TRUE(Lit(2));
  EXPECT_FALSE(Lit(1));
  EXPECT_FLOAT_EQ(Scale(2).x, second.x);
  EXPECT_FLOAT_EQ(Scale(1).x, first.x);
}

// A row of one card has no step between cards: it stays as it is.
TEST_F(SwipeHandlerTest, ARowOfOneCardDoesNothing) {
  Build(1);
  ReleaseAt(0.4f);
  Frames(10);
  EXPECT_FLOAT_EQ(Bar().Value(), 0.4f);
  EXPECT_EQ(GameManager::Instance().Area, 1);
  EXPECT_FLOAT_EQ(Scale(1).z, 1.0f);
}

TEST_F(SwipeHandlerTest, ACardWithoutItsOutlineLightsNone) {
  Build(3, 2);
  ReleaseAt(1.0f);
  Frames(5);
  EXPECT_EQ(GameManager::Instance().Area, 3);
  EXPECT_FALSE(Lit(1));
  EXPECT_FALSE(Lit(2));
  EXPECT_NEAR(Scale(3).x, 1.0f, 1e-6);
}

}  // namespace
}  // namespace game::testing
