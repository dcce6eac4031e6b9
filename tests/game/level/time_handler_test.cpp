// The HUD countdown: minutes and seconds of the run's shared budget, standing still at scale 0,
// stopping for good below a second, carried over between scenes, idle while `startTime` holds.

#include "engine/ui.h"
#include "game/level/TimeHandler.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

// Each test loads a scene through `LoadTimer`, which also runs the first frame, so one sixtieth of
// a second is already spent when the first check runs. Frames are then stepped by hand, and the
// tests compare the text on screen with the budget kept in `GameManager`. That budget outlives a
// scene, so a test that wants another starting value writes it before `LoadTimer`; the base
// fixture resets it around each test.
class TimeHandlerTest : public LevelTest {
 protected:
  void LoadTimer(bool startTime) {
    Load(3, [this, startTime](engine::Scene& s) {
      handler = &s.Create("TimeHandler").Add<TimeHandler>();
      text = &s.Create("TimeHandler.timer").Add<engine::Text>();
      text->text = "01:00";
      handler->timer = engine::Ref<engine::Text>(*text);
      handler->startTime = startTime;
    });
  }
  float Left() const { return GameManager::Instance().timeCounter; }

  TimeHandler* handler = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(TimeHandlerTest, CountsDownFromFiftyNineToZeroThenStops) {
  LoadTimer(false);
  EXPECT_EQ(TimeHandler::Static.get(), handler);
  // After one frame 60 - 1/60 leaves about 59.98, and the text drops the fraction.
  EXPECT_EQ(text->text, "00:59");
  Seconds(29);
  EXPECT_EQ(text->text, "00:30");
  Seconds(30);
  EXPECT_EQ(text->text, "00:00");
  Seconds(5);
  EXPECT_TRUE(handler->startTime);
  EXPECT_EQ(text->text, "00:00");
  EXPECT_LT(Left(), 1.0f);
  EXPECT_GT(Left(), 0.9f);
}

TEST_F(TimeHandlerTest, APauseHoldsTheCountdown) {
  LoadTimer(false);
  Seconds(10);
  // Compared exactly below, since a frame at scale 0 must subtract nothing.
  float left = Left();
  engine::Time::SetScale(0);
  Seconds(10);
  EXPECT_EQ(Left(), left);
  EXPECT_EQ(text->text, "00:49");
}

TEST_F(TimeHandlerTest, TheNextSceneContinuesFromTheTimeLeft) {
  GameManager::Instance().timeCounter = 35.0f;  // left by the level before
  LoadTimer(false);
  EXPECT_EQ(text->text, "00:34");
}

TEST_F(TimeHandlerTest, AnExhaustedBudgetShowsNoCountdownInALaterScene) {
  GameManager::Instance().timeCounter = 0.5f;
  LoadTimer(false);
  Seconds(2);
  // Being below 1 from the start, the budget leaves the designer's text unwritten.
  EXPECT_EQ(text->text, "01:00");
  EXPECT_EQ(Left(), 0.5f);
}

TEST_F(TimeHandlerTest, WhileStartTimeHoldsTheDesignerTextStays) {
  LoadTimer(true);
  Seconds(3);
  EXPECT_EQ(text->text, "01:00");
  EXPECT_EQ(Left(), 60.0f);
}

}  // namespace
}  // namespace game::testing
