// The scenario runner's level events (`player.drag`, `key.touch`, `horse.*`): one the scene cannot
// serve stops the run with status 2 and says why; the others reach the world events.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/runner_hooks.h"
#include "scenes/scenes.h"

namespace game::testing {
namespace {

// Feeds short scenario texts to the runner and checks the status it returns and the reason it
// writes to the error stream. Each row names a level and the event lines to play there; Script
// puts the way from the main menu into that level in front of them, and the test runs the whole
// text in one call with its own hooks, options and error stream. Comparing the message as well as
// the status makes sure that a run stopped for the expected reason and not for another.
struct EventCase {
  const char* name;
  int level;  // 0: stay in the main menu
  const char* events;
  int status;
  const char* says;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

std::string Script(const EventCase& c) {
  std::string s;
  if (c.level > 0) {
    std::string l = std::to_string(c.level);
    // The waits and frames carry the run through the scene changes, and the `expect scene` line
    // checks that the gameplay scene has been reached before the row's own events are played.
    s = "pref Level 10\ntap MainMenu.BtnDecline\ntap MainMenu.BtnPlay\nwait 1.6\n"
        "tap LevelSelection.BtnStart(" +
        l + ")\nframe 151\nexpect scene 2_Gameplay\nframe\n";
  }
  return s + c.events;
}

class LevelEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(LevelEvents, ActOrSayWhyNot) {
  const EventCase& c = GetParam();
  app::RunnerHooks hooks;
  app::InstallGameHooks(hooks);
  app::RunOptions options;
  options.buildList = scenes::MakeBuildList;
  std::ostringstream errors;
  int status = app::RunScenarioText("events", Script(c), options, hooks, errors);
  EXPECT_EQ(status, c.status) << errors.str();
  EXPECT_NE(errors.str().find(c.says), std::string::npos) << errors.str();
}

// KeyTakenAlready shows the full path: two kills place the key in the next frame, the first touch
// takes it, and the second finds none and ends the run with status 2. PadShown drags in level 3,
// where the event is accepted but isDrag stays false, because only the training level records a
// drag.
INSTANTIATE_TEST_SUITE_P(
    Runner, LevelEvents,
    ::testing::Values(
        EventCase{"FullRide", 3, "event horse.mount\nevent horse.dismount\n", 0, ""},
        EventCase{"EndBeforeStart", 3, "event horse.end-mount\n", 2,
                  "horse.end-mount: the rider is on foot"},
        EventCase{"MountTwice", 3, "event horse.mount\nevent horse.start-mount\n", 2,
                  "horse.start-mount: the rider is riding"},
        EventCase{"NoHorseInTraining", 1, "event horse.mount\n", 2,
                  "there is no horse in this level"},
        EventCase{"NoArgument", 3, "event horse.mount 2\n", 2, "takes no argument"},
        EventCase{"NotInGameplay", 0, "event horse.mount\n", 2, "not in the gameplay scene"},
        EventCase{"PadNotYetShown", 1, "event player.drag\n", 2,
                  "the look touch pad is not on screen"},
        EventCase{"PadShown", 3, "event player.drag\nexpect state isDrag false\n", 0, ""},
        EventCase{"NoKeyYet", 6, "event key.touch\n", 2, "no key lies in this level"},
        EventCase{"KeyTakenAlready", 6,
                  "event enemy.kill\nevent enemy.kill\nframe\nevent key.touch\nframe 2\n"
                  "expect state KeyCollected true\nevent key.touch\n",
                  2, "key.touch: no key lies in this level (not placed yet, or already taken)"},
        EventCase{"OtherEventsGoOn", 3, "event enemy.kill\nexpect state Enemy 1\n", 0, ""},
        EventCase{"UnknownEvent", 3, "event horse.jump\n", 2, "unknown event"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game::testing
