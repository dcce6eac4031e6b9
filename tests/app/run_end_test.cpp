// What a run leaves behind in the process: nothing. Code after a live run (a second run, a test)
// must find the world scripted and the move input at rest.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner.h"
#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "platform/AdvertisingService.h"
#include "platform/LiveClock.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MoveInput.h"
#include "platform/SolidBox.h"
#include "scenes/scenes.h"

namespace app {
namespace {

TEST(RunEndTest, ALiveRunLeavesTheWorldScriptedAndTheMoveInputAtRest) {
  RunnerHooks hooks;
  InstallGameHooks(hooks);
  RunOptions options;
  options.buildList = scenes::MakeBuildList;
  std::ostringstream errors;
  ASSERT_EQ(RunScenarioText("live.scenario", "world live\nmove 0.5 0.5\nframe 2\n", options, hooks,
                            errors),
            0)
      << errors.str();
  EXPECT_FALSE(platform::LiveWorld::Enabled());
  EXPECT_EQ(platform::MoveInput::Get().x, 0.0f);
  EXPECT_EQ(platform::MoveInput::Get().y, 0.0f);

  // A second run in the same process sees no live state either.
  EXPECT_EQ(RunScenarioText("second.scenario", "move 0 1\n", options, hooks, errors), 2);
  EXPECT_NE(errors.str().find("second.scenario:1: move needs a live world"), std::string::npos)
      << errors.str();
}

// The live world's state and the advertising service belong to the run's engine: the next engine
// in the process, made by hand as a test would, finds none of the live run's.
TEST(RunEndTest, TheNextEngineFindsNothingOfALiveRun) {
  RunnerHooks hooks;
  InstallGameHooks(hooks);
  RunOptions options;
  options.buildList = scenes::MakeBuildList;
  std::ostringstream errors;
  ASSERT_EQ(RunScenarioText("live.scenario",
                            "ads fail\nworld live\npref Policy 1\npref Level 10\n"
                            "call MainMenu.BtnPlay\nwait 2\ncall LevelSelection.BtnStart 3\n"
                            "wait 3\nexpect scene 2_Gameplay\nmove 0 1\nwait 1\n",
                            options, hooks, errors),
            0)
      << errors.str();

  engine::Engine next;
  EXPECT_FALSE(platform::LiveWorld::Enabled());
  EXPECT_EQ(platform::MoveInput::Get(), engine::Vec2(0.0f));
  EXPECT_EQ(platform::AdvertisingService::Instance().GetOutcome(),
            platform::AdvertisingService::Outcome::Reward);
  EXPECT_FALSE(platform::AdvertisingService::Instance().Initialized());
  EXPECT_TRUE(platform::MeleeCharacter::Active().empty());
  EXPECT_TRUE(platform::SolidBox::StandingThisFrame().empty());
  EXPECT_EQ(platform::LiveClock::Lost(), 0.0);
}

}  // namespace
}  // namespace app
