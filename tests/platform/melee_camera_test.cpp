// The third-person camera's named states.

#include <string>
#include <vector>

#include "tests/platform/melee_fixture.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

// Four of the requests below name the current state or a known new one, and one is unknown; only
// the two real changes reach the trace.
TEST_F(MeleeTest, CameraStartsInItsFirstStateAndTracesOnlyChanges) {
  EXPECT_EQ(camera->State(), "Default");
  camera->ChangeState("Default");
  camera->ChangeState("Riding");
  camera->ChangeState("Riding");
  camera->ChangeState("Flying");  // not in its configuration: nothing changes
  EXPECT_EQ(camera->State(), "Riding");
  camera->ChangeState("Default");
  EXPECT_EQ(Traced("camera.state"), (Log{"camera.state Riding", "camera.state Default"}));
}

// The list is emptied after the camera has started in Default, so State() must not go on giving a
// remembered name once its configuration is gone.
TEST_F(MeleeTest, CameraWithNoStatesHasNone) {
  camera->states.clear();
  camera->ChangeState("Default");
  EXPECT_EQ(camera->State(), "");
  EXPECT_TRUE(Traced("camera.state").empty());
}

}  // namespace
}  // namespace platform::testing
