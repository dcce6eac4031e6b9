// The replay control: the screen it is on starts again from its scene data, with time running,
// even when it was pressed on a paused screen.

#include "game/menus/Replay.h"

#include <string>

#include "engine/ref.h"
#include "tests/game/menus/area_screens_fixture.h"

namespace game::testing {
namespace {

class ReplayTest : public ScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReplayTest, APausedScreenStartsAgainWithTimeRunning) {
  Open(GetParam());
  Frames(1);
  engine::Ref<engine::SceneObject> before(Object("Replay.BtnReplay"));
  engine.GetClock().SetScale(0);
  size_t mark = TraceSize();
  ASSERT_TRUE(Tap("Replay.BtnReplay"));
  EXPECT_EQ(engine.GetClock().Scale(), 1);  // at once, before the reload
  EXPECT_TRUE(Traced("timescale 1", mark));
  EXPECT_EQ(Scene(), GetParam());
  Frames(1);
  EXPECT_TRUE(Traced("scene.load " + std::string(GetParam()), mark));
  EXPECT_EQ(Scene(), GetParam());
  EXPECT_EQ(before.get(), nullptr);  // the old screen is gone; a fresh one stands in its place
  EXPECT_TRUE(Active("Replay.BtnReplay"));
  EXPECT_EQ(engine.GetClock().Scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Replay, ReplayTest, FlowScreens(), FlowScreenName);

using ReplayScreen = ScreenTest;

// What the player changed on the screen is undone: the carousel is back on its first card and
// Play is locked again.
TEST_F(ReplayScreen, TheScreenComesBackAsItsSceneDataHasIt) {
  Open("5_ModeSelection");
  Frames(1);
  ASSERT_TRUE(Tap("ModeSelection.modes[1]"));
  ASSERT_TRUE(On<engine::Button>("ModeSelection.play").interactable);
  ASSERT_TRUE(Tap("Replay.BtnReplay"));
  Frames(2);
  EXPECT_FALSE(On<engine::Button>("ModeSelection.play").interactable);
  EXPECT_FLOAT_EQ(Object("ModeSelection.modes[1]").LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Object("ModeSelection.modes[0]").LocalScale().x, 1.0f);
}

// A replay pressed while Play's delayed load is pending: the delayed call ends with the screen
// that asked for it.
TEST_F(ReplayScreen, APendingLoadDiesWithTheScreen) {
  Open("5_ModeSelection");
  Frames(1);
  ASSERT_TRUE(Tap("ModeSelection.modes[0]"));
  ASSERT_TRUE(Tap("ModeSelection.play"));
  Frames(30);
  ASSERT_TRUE(Tap("Replay.BtnReplay"));
  Frames(200);
  EXPECT_EQ(Scene(), "5_ModeSelection");
  EXPECT_FALSE(Active("ModeSelection.loading"));
}

}  // namespace
}  // namespace game::testing
