// What a run leaves behind in the process: nothing. Code after a live run (a second run, a test)
// must find the world scripted, the move input at rest and the game's state fresh.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "game/audio/BgSoundController.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/promo/ServerIconAD.h"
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

// The live world's state, the advertising service and the game's own state (GameManager, the
// settings, the instances the game keeps by their `Static` handles) belong to the run's engine:
// the next engine in the process, made by hand as a test would, finds none of the live run's.
TEST(RunEndTest, TheNextEngineFindsNothingOfALiveRun) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("run-end-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "settings.json") << R"({"packageId": "org.example.first"})";
  RunnerHooks hooks;
  InstallGameHooks(hooks);
  RunOptions options;
  options.buildList = scenes::MakeBuildList;
  options.dataDir = dir;
  std::ostringstream errors;
  // Level 3 under way: its targets counted, the menu's music and promotion kept across loads.
  ASSERT_EQ(RunScenarioText("live.scenario",
                            "ads fail\nworld live\npref Policy 1\npref Level 10\n"
                            "call MainMenu.BtnPlay\nwait 2\ncall LevelSelection.BtnStart 3\n"
                            "wait 3\nexpect scene 2_Gameplay\nmove 0 1\nwait 1\n"
                            "expect state TotalTargets 4\nexpect state Mode 1\n",
                            options, hooks, errors),
            0)
      << errors.str();
  std::filesystem::remove_all(dir);

  engine::Engine next;
  EXPECT_FALSE(platform::LiveWorld::Enabled());
  EXPECT_EQ(platform::MoveInput::Get(), engine::Vec2(0.0f));
  EXPECT_EQ(platform::AdvertisingService::Instance().GetOutcome(),
            platform::AdvertisingService::Outcome::Reward);
  EXPECT_FALSE(platform::AdvertisingService::Instance().Initialized());
  EXPECT_TRUE(platform::MeleeCharacter::Active().empty());
  EXPECT_TRUE(platform::SolidBox::StandingThisFrame().empty());
  EXPECT_EQ(platform::LiveClock::Lost(), 0.0);
  EXPECT_EQ(game::GameManager::Instance().TotalTargets, 0);
  EXPECT_EQ(game::GameManager::Instance().timeCounter, 60.0f);
  EXPECT_EQ(game::GameSettings::PackageId(), "com.swordplay.game");
  EXPECT_EQ(game::GamePlayScript::Static.get(), nullptr);
  EXPECT_EQ(game::Game_Controller::Static.get(), nullptr);
  EXPECT_EQ(game::SoundController::Static.get(), nullptr);
  EXPECT_EQ(game::BgSoundController::Instance(), nullptr);
  EXPECT_EQ(game::ServerIconAD::serverAdInstance.get(), nullptr);
}

}  // namespace
}  // namespace app
