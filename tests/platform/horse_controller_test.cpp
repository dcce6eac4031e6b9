// The horse controller stand-in: the four moments come only in their order, each raised to its
// bound listeners; out of order nothing is raised and the reason is given.

#include <string>
#include <vector>

#include "engine/ui.h"
#include "platform/HorseController.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {
namespace {

// These tests drive a horse controller through mounting and dismounting and compare what its
// listeners wrote to a shared log. SetUp puts one controller in a scene and binds a noting
// listener to each of the four moments, so the log holds what was raised and in which order. A
// moment call returns an empty string when accepted and a reason when refused, and the phase tells
// where the ride stands.
class HorseControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) { horse = &s.Create("Horse").Add<HorseController>(); });
    auto note = [this](std::string what) {
      // The text is captured by copy, since the listener runs long after this parameter is gone.
      return engine::Listener::Function([this, what] { log.push_back(what); });
    };
    horse->onStartMount.push_back(note("start-mount"));
    horse->onEndMount.push_back(note("end-mount"));
    horse->onStartDismount.push_back(note("start-dismount"));
    horse->onEndDismount.push_back(note("end-dismount"));
    Frames(1);
  }
  HorseController* horse = nullptr;
};

TEST_F(HorseControllerTest, AFullRideRaisesTheFourMomentsInOrder) {
  EXPECT_EQ(horse->StartMount(), "");
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::Mounting);
  EXPECT_EQ(horse->EndMount(), "");
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::Riding);
  EXPECT_EQ(horse->StartDismount(), "");
  EXPECT_EQ(horse->EndDismount(), "");
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::OnFoot);
  EXPECT_EQ(log, (std::vector<std::string>{"start-mount", "end-mount", "start-dismount",
                                           "end-dismount"}));
}

TEST_F(HorseControllerTest, AMomentOutOfOrderRaisesNothingAndSaysWhy) {
  // A refused call must leave the phase alone: after these two refusals StartMount is still
  // accepted.
  EXPECT_EQ(horse->EndMount(), "the rider is on foot");
  EXPECT_EQ(horse->StartDismount(), "the rider is on foot");
  ASSERT_EQ(horse->StartMount(), "");
  EXPECT_EQ(horse->StartMount(), "the rider is mounting");
  EXPECT_EQ(horse->EndDismount(), "the rider is mounting");
  EXPECT_EQ(log, std::vector<std::string>{"start-mount"});
  EXPECT_EQ(horse->CurrentPhase(), HorseController::Phase::Mounting);
}

TEST_F(HorseControllerTest, AListenerMayChangeTheBindingsWhileTheyAreRaised) {
  // SetUp's note comes first, then this listener, then one behind it. If StartMount walked the
  // live list, clearing it here would cut off the third.
  horse->onStartMount.push_back(engine::Listener::Function([this] {
    horse->onStartMount.clear();
    log.push_back("cleared");
  }));
  horse->onStartMount.push_back(engine::Listener::Function([this] { log.push_back("after"); }));
  ASSERT_EQ(horse->StartMount(), "");
  // The moment runs the bindings it had when raised.
  EXPECT_EQ(log, (std::vector<std::string>{"start-mount", "cleared", "after"}));
  EXPECT_TRUE(horse->onStartMount.empty());
}

TEST_F(HorseControllerTest, TheGaitFollowsTheLastButtonAndStartsAtTrot) {
  EXPECT_TRUE(horse->Trotting());
  // The gait is set by operation name, so "Run" and "Trot" must stay published under these names.
  horse->CallOperation("Run");
  EXPECT_FALSE(horse->Trotting());
  horse->CallOperation("Trot");
  EXPECT_TRUE(horse->Trotting());
}

}  // namespace
}  // namespace platform::testing
