// The riding handler: the mounted flag, the camera state and the on-foot controls through a ride
// raised by the horse controller, and the two gait buttons swapping each other.

#include <string>

#include "engine/ui.h"
#include "game/character/HorseControllerHandler.h"
#include "game/core/GameManager.h"
#include "platform/HorseController.h"
#include "platform/MeleeCamera.h"
#include "tests/engine/engine_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;

// Builds a scene where a horse raises its four mount events into the handler, so a test plays a
// ride by calling the horse and then checks the shared flag, the camera state and the controls.
// The raw pointers are filled while the scene is built, so they are usable only after SetUp().
class HorseHandlerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      handler = &s.Create("HorseControllerHandler").Add<HorseControllerHandler>();
      camera = &s.Create("HorseControllerHandler.mainCamera").Add<platform::MeleeCamera>();
      handler->mainCamera = engine::Ref<platform::MeleeCamera>(*camera);
      // The order matters: index 0 is the button hidden while trotting, index 1 the one hidden
      // while running.
      for (int i = 0; i < 2; ++i) {
        gait[i] = &s.Create("HorseControllerHandler.controls[" + std::to_string(i) + "]");
        handler->controls.emplace_back(*gait[i]);
        onFoot[i] = &s.Create("HorseControllerHandler.otherControls[" + std::to_string(i) + "]");
        handler->otherControls.emplace_back(*onFoot[i]);
      }
      horse = &s.Create("Horse").Add<platform::HorseController>();
      // Listeners are bound by method name, so renaming a handler method means changing its string
      // here too.
      horse->onStartMount.push_back(engine::Listener::Bound(*handler, "OnStartMount"));
      horse->onEndMount.push_back(engine::Listener::Bound(*handler, "OnEndMount"));
      horse->onStartDismount.push_back(engine::Listener::Bound(*handler, "OnStartDismount"));
      horse->onEndDismount.push_back(engine::Listener::Bound(*handler, "OnEndDismount"));
    });
    Frames(1);
  }

  bool Mounted() const { return GameManager::Instance().isMount; }
  // Not the opposite of OnFootHidden(): with one control shown and one hidden both return false,
  // so a half-switched pair fails either check.
  bool OnFootShown() const { return onFoot[0]->IsActive() && onFoot[1]->IsActive(); }
  bool OnFootHidden() const { return !onFoot[0]->IsActive() && !onFoot[1]->IsActive(); }

  HorseControllerHandler* handler = nullptr;
  platform::MeleeCamera* camera = nullptr;
  platform::HorseController* horse = nullptr;
  SceneObject* gait[2] = {};
  SceneObject* onFoot[2] = {};
};

TEST_F(HorseHandlerTest, AFullRideFlagsTheRiderRidesWithItsCameraAndGivesTheControlsBack) {
  EXPECT_EQ(HorseControllerHandler::Static.get(), handler);
  // Each step of the ride must return an empty string. ASSERT stops the test otherwise, since the
  // later checks depend on the earlier steps.
  ASSERT_EQ(horse->StartMount(), "");
  EXPECT_TRUE(Mounted());
  EXPECT_TRUE(OnFootHidden());
  EXPECT_EQ(camera->State(), "Default");  // the camera waits for the rider to sit
  ASSERT_EQ(horse->EndMount(), "");
  EXPECT_TRUE(Mounted());
  EXPECT_EQ(camera->State(), "Riding");
  ASSERT_EQ(horse->StartDismount(), "");  // nothing changes until the rider stands
  EXPECT_TRUE(Mounted());
  EXPECT_TRUE(OnFootHidden());
  EXPECT_EQ(camera->State(), "Riding");
  ASSERT_EQ(horse->EndDismount(), "");
  EXPECT_FALSE(Mounted());
  EXPECT_TRUE(OnFootShown());
  EXPECT_EQ(camera->State(), "Default");
}

// The fixture builds both gait buttons shown; after the first frame the handler trots and offers
// only the run button.
TEST_F(HorseHandlerTest, TheFirstFrameOffersOnlyTheGaitNotTaken) {
  EXPECT_TRUE(handler->isTrot);
  EXPECT_FALSE(gait[0]->IsActive());
  EXPECT_TRUE(gait[1]->IsActive());
}

TEST_F(HorseHandlerTest, TheGaitButtonsNeverShowTogetherAfterAPress) {
  EXPECT_TRUE(handler->isTrot);
  // The second press must change nothing. If Run() toggled the gait, two presses would end in a
  // trot again and the next check would fail.
  handler->Run();
  handler->Run();
  EXPECT_FALSE(handler->isTrot);
  EXPECT_TRUE(gait[0]->IsActive());
  EXPECT_FALSE(gait[1]->IsActive());
  handler->Trot();
  EXPECT_TRUE(handler->isTrot);
  EXPECT_FALSE(gait[0]->IsActive());
  EXPECT_TRUE(gait[1]->IsActive());
}

// Calls the handler directly, with both lists empty and the camera reference cleared. The scene's
// camera still exists, so its unchanged "Default" state shows that the handler did not reach it
// another way.
TEST_F(HorseHandlerTest, MissingSceneDataChangesOnlyTheFlag) {
  handler->controls.clear();
  handler->otherControls.clear();
  handler->mainCamera = nullptr;
  handler->OnStartMount();
  handler->OnEndMount();
  handler->Run();
  EXPECT_TRUE(Mounted());
  EXPECT_EQ(camera->State(), "Default");
  handler->OnEndDismount();
  EXPECT_FALSE(Mounted());
}

}  // namespace
}  // namespace game::testing
