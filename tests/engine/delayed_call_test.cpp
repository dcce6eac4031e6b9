// Delayed calls: published operations called by name after a span of scaled time.

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Drives delayed calls by stepping frames of 1/60 second and reading the probe's log, whose lines
// begin with the frame in which a call ran. Each test schedules calls by name on one probe, steps
// to a chosen frame and compares the lines of its two published operations, Ping and Take. At
// scale 1 a span of 0.5 asked for in frame 0 falls due in frame 30.
class DelayedCallTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](Scene& s) { probe = &AddProbe(s.Create("P"), "P"); });
    log.clear();
  }
  Log Calls() const {
    Log out;
    for (const std::string& l : log) {
      // Keeps the lines of the two operations, so activation, start and destruction moments never
      // disturb a comparison.
      if (l.find(".Ping") != std::string::npos || l.find(".Take") != std::string::npos) {
        out.push_back(l);
      }
    }
    return out;
  }
  Probe* probe = nullptr;
};

TEST_F(DelayedCallTest, FiresOnceAfterItsSpanOfScaledTime) {
  probe->CallLater("Ping", 1);
  EXPECT_TRUE(probe->IsCallPending("Ping"));
  RunUntilFrame(59);
  EXPECT_TRUE(Calls().empty());
  RunUntilFrame(120);
  EXPECT_EQ(Calls(), (Log{"60 P.Ping"}));
  EXPECT_FALSE(probe->IsCallPending("Ping"));
}

TEST_F(DelayedCallTest, StandsStillWhileTheTimeScaleIsZero) {
  probe->CallLater("Ping", 0.5);
  RunUntilFrame(10);
  Time::SetScale(0);
  probe->CallLater("Take", 0);  // already due, but nothing fires at scale 0
  RunUntilFrame(200);
  EXPECT_TRUE(Calls().empty());
  Time::SetScale(1);
  RunUntilFrame(230);
  // Ping had used 10 of its 30 frames when the scale went to 0; the 20 left count on from frame
  // 200 and end at 220. Take has nothing left to wait for and fires in the first frame in which
  // time moves.
  EXPECT_EQ(Calls(), (Log{"201 P.Take 0", "220 P.Ping"}));
}

TEST_F(DelayedCallTest, FiresOnAnInactiveObjectButEndsWithTheObject) {
  probe->CallLater("Ping", 0.1);
  probe->Object().Hide();
  RunUntilFrame(10);
  EXPECT_EQ(Calls(), (Log{"6 P.Ping"}));

  // Asked for in frame 10 and due in frame 16, but the object is gone at the end of frame 11.
  probe->CallLater("Ping", 0.1);
  // Held past the end of the frame that frees its object, so that it can still be asked.
  std::shared_ptr<Component> keep = probe->shared_from_this();
  Objects::Destroy(probe->Object());
  Frames(1);
  EXPECT_FALSE(probe->HasObject());
  EXPECT_FALSE(probe->IsCallPending("Ping"));
  RunUntilFrame(30);
  EXPECT_EQ(Calls(), (Log{"6 P.Ping"}));
}

TEST_F(DelayedCallTest, CancelEndsOnlyTheNamedCalls) {
  probe->CallLater("Ping", 0.1);
  probe->CallLater("Ping", 0.2);
  probe->CallLater("Take", 0.1);
  // One cancel removes both waiting Pings, not just the first.
  probe->CancelCalls("Ping");
  EXPECT_FALSE(probe->IsCallPending("Ping"));
  EXPECT_TRUE(probe->IsCallPending("Take"));
  RunUntilFrame(20);
  EXPECT_EQ(Calls(), (Log{"6 P.Take 0"}));

  probe->CallLater("Ping", 0.1);
  probe->CallLater("Take", 0.1);
  probe->CancelAllCalls();
  EXPECT_FALSE(probe->IsCallPending(""));
  RunUntilFrame(40);
  // The one line is the Take of frame 6; the calls due in frame 26 were cancelled.
  EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(DelayedCallTest, AnOperationMayScheduleItselfAgain) {
  probe->onPing = [](Probe& p) {
    // The count is raised before the hook runs, so the first and second Ping schedule another and
    // the third, seeing 3, does not.
    if (p.pings < 3) p.CallLater("Ping", 0.5);
  };
  probe->CallLater("Ping", 0.5);
  RunUntilFrame(200);
  EXPECT_EQ(Calls(), (Log{"30 P.Ping", "60 P.Ping", "90 P.Ping"}));
}

using DelayedCallDeathTest = DelayedCallTest;

TEST_F(DelayedCallDeathTest, CallingANameThatIsNotPublishedStopsTheProgram) {
  // A death test runs its statement in a child process, so the probe here lives on for the checks
  // at the end.
  EXPECT_DEATH(probe->CallOperation("Pong"), "Probe publishes no operation named \"Pong\"");
  EXPECT_DEATH(
      {
        probe->CallLater("Pong", 0);
        Frames(1);
      },
      "Pong");
  EXPECT_TRUE(probe->Publishes("Ping"));
  EXPECT_FALSE(probe->Publishes("Pong"));
}

}  // namespace
}  // namespace engine::testing
