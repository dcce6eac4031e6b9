// What a run leaves behind in the process: nothing. Code after a live run (a second run, a test)
// must find the world scripted and the move input at rest.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner.h"
#include "app/runner_hooks.h"
#include "platform/LiveWorld.h"
#include "platform/MoveInput.h"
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

}  // namespace
}  // namespace app
