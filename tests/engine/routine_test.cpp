// Timed routines: when each kind of wait resumes, and how routines end.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Notes in its probe's log when the routine's frame is freed, and whether its owner's memory was
// already gone by then.
struct FrameSentinel {
  std::weak_ptr<Component> owner;
  Log* log;
  // Runs when the routine's frame is destroyed, also while the routine is suspended. The weak
  // pointer leaves the owner's lifetime alone, so an expired one means the component went first.
  ~FrameSentinel() { log->push_back(owner.expired() ? "freed after its owner" : "freed"); }
};

// The "began" note comes before any wait, so it shows whether the body ran at all; the second
// note's frame number shows when the wait ended.
Routine WaitThenNote(Probe* p, double seconds, bool real, std::string what) {
  p->Note("began " + what);
  if (real) {
    co_await WaitRealSeconds(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  p->Note(what);
}

Routine NextFrameThenNote(Probe* p, std::string what) {
  co_await WaitNextFrame();
  p->Note(what);
}

Routine FrameEndThenNote(Probe* p, std::string what) {
  co_await WaitFrameEnd();
  p->Note(what);
}

Routine CountFrames(Probe* p) {
  // Lives in the coroutine's frame across each wait. The loop has no exit, so the sentinel is
  // destroyed only when the frame itself is.
  FrameSentinel sentinel{p->weak_from_this(), p->log};
  for (;;) {
    // Counted before the wait: 1 as soon as the routine starts, then one more per resume, so 2
    // frames leave 3.
    ++p->lastArg;
    co_await WaitNextFrame();
  }
}

class RoutineTest : public EngineTest {
 protected:
  Probe& MakeProbe(const std::string& name) {
    Probe& p = AddProbe(Objects::Create(name), name);
    return p;
  }
  void SetUp() override {
    StartWith([](Scene&) {});
  }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  Probe& p = MakeProbe("P");
  log.clear();
  p.StartRoutine(WaitThenNote(&p, 0.5, false, "half"));
  EXPECT_EQ(log, (Log{"0 P.began half"}));
  EXPECT_EQ(engine.RunningRoutines(), 1u);
  RunUntilFrame(30);
  // 0.5 s at 60 frames a second is 30 frames, counted from frame 0.
  EXPECT_EQ(log.back(), "30 P.half");
  EXPECT_EQ(engine.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, IsDroppedUnrunWhenItsObjectIsInactive) {
  Probe& p = MakeProbe("P");
  p.Object().Hide();
  log.clear();
  p.StartRoutine(WaitThenNote(&p, 0, false, "never"));
  Frames(2);
  // Even the "began" note is missing, so the body did not run up to its first wait.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, NextFrameAndFrameEndWaitsResumeWhereTheFrameSaysSo) {
  Probe& p = MakeProbe("P");
  p.logFrames = true;
  // All four are started inside frame 2's update, so the log shows which step of the frame takes
  // up each one. The next-frame routine must not resume in the routine step of frame 2 itself.
  p.onFrame = [this](Probe& self) {
    if (Frame() != 2) return;
    self.StartRoutine(NextFrameThenNote(&self, "next frame"));
    self.StartRoutine(FrameEndThenNote(&self, "frame end"));
    self.CallLater("Ping", 0);  // due in this frame's delayed-call step
    // Zero length, yet completion is expected in frame 3, after that frame's routine step.
    Tweens::Move(self.Object(), Vec3(1, 0, 0), 0)->OnComplete([&self] { self.Note("tween"); });
  };
  Frames(3);
  // Skips the four entries logged before frame 2's update.
  EXPECT_EQ(Since(4), (Log{"2 P.frame", "2 P.Ping", "2 P.frame end", "3 P.frame", "3 P.next frame",
                           "3 P.tween"}));
  // Between frames: both kinds resume in the next frame.
  size_t mark = log.size();
  // Started first but expected last: the place in the frame decides between these two kinds of
  // wait, not the start order.
  p.StartRoutine(FrameEndThenNote(&p, "frame end"));
  p.StartRoutine(NextFrameThenNote(&p, "next frame"));
  Frames(1);
  EXPECT_EQ(Since(mark), (Log{"4 P.frame", "4 P.next frame", "4 P.frame end"}));
}

TEST_F(RoutineTest, RealWaitsRunAtTimeScaleZeroWhileScaledWaitsStandStill) {
  Probe& p = MakeProbe("P");
  p.StartRoutine(WaitThenNote(&p, 1, false, "scaled"));
  p.StartRoutine(WaitThenNote(&p, 1, true, "real"));
  Time::SetScale(0);
  log.clear();
  RunUntilFrame(100);
  // Real time reaches 1 s at frame 60, while scaled time has not moved in 100 frames.
  EXPECT_EQ(Notes(), (Log{"60 P.real"}));
  Time::SetScale(1);
  // Scaled time starts to run in frame 101, so frame 159 is only its 59th frame and the 1 s wait
  // still holds; frame 160 completes it.
  RunUntilFrame(159);
  EXPECT_EQ(Notes().size(), 1u);
  Frames(1);
  EXPECT_EQ(log.back(), "160 P.scaled");
}

// One long frame after a wait of 1 s: it is over when at least 1 - 1e-6 s have passed.
struct ToleranceCase {
  double dt;
  bool resumed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ToleranceCase.
void PrintTo(const ToleranceCase& c, std::ostream* os) {
  *os << "one frame of " << ShortText(c.dt) << " s " << (c.resumed ? "resumes" : "does not resume");
}

class WaitTolerance : public RoutineTest, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(WaitTolerance, ASpanHasPassedWithinOneMicrosecond) {
  Probe& p = MakeProbe("P");
  p.StartRoutine(WaitThenNote(&p, 1, false, "scaled"));
  p.StartRoutine(WaitThenNote(&p, 1, true, "real"));
  log.clear();
  // Both waits began before this single step, so each sees a span of exactly dt. 1 - 5e-7 is above
  // the limit of 1 - 1e-6 and resumes; 1 - 2e-6 is below it and does not.
  engine.Step(GetParam().dt);
  EXPECT_EQ(Notes().size(), GetParam().resumed ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Routine, WaitTolerance,
                         ::testing::Values(ToleranceCase{1.0, true}, ToleranceCase{1 - 5e-7, true},
                                           ToleranceCase{1 - 2e-6, false},
                                           ToleranceCase{0.5, false}),
                         [](const ::testing::TestParamInfo<ToleranceCase>& info) {
                           // GoogleTest requires these names to be unique within the suite and
                           // free of characters such as the decimal point.
                           return CaseName("Frame" + ShortText(info.param.dt) +
                                           (info.param.resumed ? "Resumes" : "Waits"));
                         });

TEST_F(RoutineTest, EndsWhenItsObjectStopsBeingActiveButNotWhenOnlyDisabled) {
  SceneObject& parent = Objects::Create("Parent");
  Probe& p = AddProbe(Objects::Create("P", &parent), "P");
  p.StartRoutine(CountFrames(&p));
  Frames(2);
  EXPECT_EQ(p.lastArg, 3);
  p.SetEnabled(false);
  Frames(2);
  // Disabling the component alone does not stop the count: 3 plus two more frames.
  EXPECT_EQ(p.lastArg, 5);
  // Enabled again first, so that hiding the parent is what logs "disabled" in frame 4.
  p.SetEnabled(true);
  parent.Hide();
  // "disabled" is still the last entry here: hiding ends the routine, but its frame is freed only
  // during the next step.
  EXPECT_EQ(log.back(), "4 P.disabled");
  Frames(1);
  EXPECT_EQ(log.back(), "freed");  // freed by the scheduler, its owner still there
  parent.Show();
  Frames(2);
  // Showing the parent again does not bring the routine back; the count stays at 5.
  EXPECT_EQ(p.lastArg, 5);
  EXPECT_EQ(engine.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, EndsWithItsObjectAndIsFreedBeforeTheObjectIs) {
  for (std::string how : {"destroy", "destroy now", "scene change"}) {
    Probe& p = MakeProbe("P");
    p.StartRoutine(CountFrames(&p));
    Frames(1);
    log.clear();
    if (how == "destroy now") {
      Objects::DestroyNow(p.Object());
    } else if (how == "destroy") {
      Objects::Destroy(p.Object());
    } else {
      Scenes::Load(0);
    }
    // Only "destroy now" acts within the call. The other two take effect at the end of a frame, so
    // frames must run before the checks.
    Frames(3);
    EXPECT_EQ(engine.RunningRoutines(), 0u) << how;
    EXPECT_NE(std::find(log.begin(), log.end(), "freed"), log.end()) << how;
    EXPECT_EQ(std::find(log.begin(), log.end(), "freed after its owner"), log.end()) << how;
  }
}

// Touches its behaviour every frame and holds no handle to it, so that nothing keeps the
// behaviour's memory once its object is freed.
Routine TouchesEveryFrame(Probe* p) {
  for (;;) {
    // Writes through the raw pointer on each resume, so a resume after the behaviour is gone would
    // touch freed memory. A FrameSentinel would hold a weak pointer, which can be enough to keep
    // the storage of an object made with make_shared.
    ++p->lastArg;
    co_await WaitNextFrame();
  }
}

// Routines and delayed calls started from an object's last moments (OnDisabled, OnDestroyed, on
// the way out by each kind of destruction) are refused: they would resume on, or call into, a
// behaviour whose memory is gone.
TEST_F(RoutineTest, NothingStartedFromTheLastMomentsOutlivesTheObject) {
  for (std::string moment : {"disabled", "destroyed"}) {
    for (std::string how : {"destroy", "destroy now", "scene change"}) {
      SCOPED_TRACE(moment + " / " + how);
      SceneObject& parent = Objects::Create("Parent");
      Probe& p = AddProbe(Objects::Create("P", &parent), "P");
      Probe& q = AddProbe(parent, "Q");
      // Starts as true, so the final check fails both when the delayed call was accepted and when
      // the callback did not run at all.
      bool pending = true;
      // Captures locals of this iteration by reference, so the destruction that triggers it has to
      // happen before the iteration ends.
      auto startMore = [&](Probe& self) {
        self.StartRoutine(TouchesEveryFrame(&self));
        q.StartRoutine(TouchesEveryFrame(&q));  // the parent, whose own moments come later
        self.CallLater("Ping", 0);
        pending = self.IsCallPending("Ping");
      };
      (moment == "disabled" ? p.onDisabled : p.onDestroyed) = startMore;
      Frames(1);
      log.clear();
      if (how == "destroy now") {
        Objects::DestroyNow(parent);
        // Checked before any frame runs: immediate destruction must leave no routine for a later
        // step to clear up.
        EXPECT_EQ(engine.RunningRoutines(), 0u);
      } else if (how == "destroy") {
        Objects::Destroy(parent);
      } else {
        Scenes::Load(0);
      }
      Frames(3);
      EXPECT_FALSE(pending);
      EXPECT_EQ(engine.RunningRoutines(), 0u);
      EXPECT_EQ(std::count_if(log.begin(), log.end(),
                              [](const std::string& l) { return l.ends_with(".Ping"); }),
                0);
    }
  }
}

Routine EndsItself(Probe* p) {
  FrameSentinel sentinel{p->weak_from_this(), p->log};
  co_await WaitNextFrame();
  p->Note("ending");
  // Called from inside the running routine, whose frame therefore cannot be freed here; that has
  // to wait until it has suspended again.
  p->EndAllRoutines();
  p->Note("after end");  // runs on to its next wait
  co_await WaitNextFrame();
  p->Note("never");
}

Routine DestroysItsObject(Probe* p) {
  FrameSentinel sentinel{p->weak_from_this(), p->log};
  co_await WaitNextFrame();
  Objects::DestroyNow(p->Object());
  // Still uses the probe after its object was destroyed. The component has to outlive the
  // routine's frame, which the plain "freed" entry in the test confirms.
  p->Note("after destroy");
  co_await WaitNextFrame();
  p->Note("never");
}

TEST_F(RoutineTest, ARoutineThatEndsItselfRunsToItsNextWaitAndIsFreedAfterwards) {
  Probe& p = MakeProbe("P");
  p.StartRoutine(EndsItself(&p));
  Probe& q = MakeProbe("Q");
  q.StartRoutine(DestroysItsObject(&q));
  log.clear();
  Frames(3);
  // Both "freed" entries come after Q's notes: P's frame is not freed between the two turns of the
  // pass, although P ended first.
  EXPECT_EQ(Notes(), (Log{"1 P.ending", "1 P.after end", "1 Q.disabled", "1 Q.destroyed",
                          "1 Q.after destroy", "freed", "freed"}));
}

Routine EndsAnother(Probe* p, Probe* other) {
  co_await WaitNextFrame();
  other->EndAllRoutines();
  p->Note("ended the other");
}

Routine StartsAnother(Probe* other) {
  co_await WaitNextFrame();
  // The new routine runs up to its wait at once, in frame 1. Its zero wait is already over by
  // then, yet it resumes only in frame 2, because the pass under way does not take it up.
  other->StartRoutine(WaitThenNote(other, 0, false, "zero wait"));
}

TEST_F(RoutineTest, RoutinesStartedOrEndedDuringAPassAreTakenUpInTheNext) {
  Probe& a = MakeProbe("A");
  Probe& b = MakeProbe("B");
  Probe& c = MakeProbe("C");
  a.StartRoutine(EndsAnother(&a, &b));
  b.StartRoutine(NextFrameThenNote(&b, "never"));  // due in the same pass, after A's
  c.StartRoutine(StartsAnother(&c));
  log.clear();
  Frames(2);
  // B's routine was due in frame 1 but leaves no note: ending it earlier in the pass is enough to
  // keep it from resuming.
  EXPECT_EQ(Notes(), (Log{"1 A.ended the other", "1 C.began zero wait", "2 C.zero wait"}));
}

class Flag : public Operation {
 public:
  bool done = false;
  bool IsDone() const override { return done; }
};

// Takes the pointer by value, so the coroutine's frame shares ownership of the operation while it
// is suspended.
Routine WaitOnFlag(Probe* p, std::shared_ptr<const Operation> op) {
  co_await WaitFor(op);
  p->Note("flag done");
}

TEST_F(RoutineTest, WaitForResumesInTheFirstRoutineStepThatSeesTheOperationDone) {
  Probe& p = MakeProbe("P");
  auto flag = std::make_shared<Flag>();
  p.StartRoutine(WaitOnFlag(&p, flag));
  Frames(5);
  EXPECT_TRUE(Notes().empty());
  // Setting the flag notifies nobody; the routine step of frame 6 is the first to find it set.
  flag->done = true;
  Frames(1);
  EXPECT_EQ(Notes(), (Log{"6 P.flag done"}));
}

Routine Throws(Probe* p) {
  co_await WaitNextFrame();
  // Thrown after a wait, so the error surfaces while the engine resumes the routine in frame 1,
  // not inside StartRoutine.
  throw std::runtime_error("broken routine");
  p->Note("never");
}

TEST_F(RoutineTest, AnErrorInsideARoutineEndsOnlyThatRoutine) {
  Probe& p = MakeProbe("P");
  p.logFrames = true;
  p.StartRoutine(Throws(&p));
  ::testing::internal::CaptureStderr();
  Frames(2);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("broken routine"), std::string::npos);
  // The owner's update still runs in the frame after the error, so neither the engine's step nor
  // the probe was stopped by it.
  EXPECT_EQ(log.back(), "2 P.frame");
  EXPECT_EQ(engine.RunningRoutines(), 0u);
}

}  // namespace
}  // namespace engine::testing
