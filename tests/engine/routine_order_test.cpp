// Routines resume in the order they were started, whatever each one waits for, in every pass and
// after they change the kind of wait: the scheduler keeps one queue per kind of wait, and this is
// what makes that invisible.

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

struct Flag : Operation {
  bool done = false;
  bool IsDone() const override { return done; }
};

// Waits in turn for each kind of wait in `kinds` (a string of letters), noting every resume.
//   n next frame   s 0 s of scaled time   r 0 s of real time   e the frame end   o the operation
Routine Cycle(Probe* p, std::string name, std::string kinds, std::shared_ptr<Flag> flag) {
  for (char k : kinds) {
    switch (k) {
      case 'n':
        co_await WaitNextFrame();
        break;
      case 's':
        co_await WaitSeconds(0);
        break;
      case 'r':
        co_await WaitRealSeconds(0);
        break;
      case 'e':
        co_await WaitFrameEnd();
        break;
      default:
        co_await WaitFor(flag);
        break;
    }
    p->Note(name);
  }
}

class RoutineOrderTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([](Scene&) {});
    probe = &AddProbe(Objects::Create("P"), "P");
    flag->done = true;
    log.clear();
  }
  void Start(const std::string& name, const std::string& kinds) {
    probe->StartRoutine(Cycle(probe, name, kinds, flag));
  }
  Probe* probe = nullptr;
  std::shared_ptr<Flag> flag = std::make_shared<Flag>();
};

TEST_F(RoutineOrderTest, RoutinesOfEveryKindOfWaitResumeInStartOrder) {
  // Each frame all five are ready together; their kinds rotate, their order stays.
  Start("A", "nsrno");
  Start("B", "srnos");
  Start("C", "rnosr");
  Start("D", "onsrn");
  Start("E", "nosrn");
  Frames(5);
  Log expected;
  for (int f = 1; f <= 5; ++f) {
    for (const char* n : {"A", "B", "C", "D", "E"}) {
      expected.push_back(std::to_string(f) + " P." + n);
    }
  }
  EXPECT_EQ(Notes(), expected);
}

TEST_F(RoutineOrderTest, FrameEndWaitsResumeInStartOrderAfterTheOthers) {
  // B comes to wait for the frame end during the frame, and still resumes between A and C.
  Start("A", "en");
  Start("B", "ne");
  Start("C", "ee");
  Frames(2);
  EXPECT_EQ(Notes(), (Log{"1 P.B", "1 P.A", "1 P.B", "1 P.C", "2 P.A", "2 P.C"}));
}

TEST_F(RoutineOrderTest, ARoutineStartedFromAnothersFirstRunResumesAfterIt) {
  probe->onPing = [this](Probe&) { Start("inner", "nn"); };
  struct Outer {
    static Routine Run(Probe* p) {
      p->Ping();  // starts "inner" inside this routine's first run
      co_await WaitNextFrame();
      p->Note("outer");
      co_await WaitNextFrame();
      p->Note("outer");
    }
  };
  probe->StartRoutine(Outer::Run(probe));
  Frames(2);
  EXPECT_EQ(Notes(), (Log{"0 P.Ping", "1 P.outer", "1 P.inner", "2 P.outer", "2 P.inner"}));
}

TEST_F(RoutineOrderTest, AnOperationDoneByAnEarlierRoutineInThePassResumesItsWaiterAtOnce) {
  flag->done = false;
  struct Finisher {
    static Routine Run(Probe* p, std::shared_ptr<Flag> f) {
      co_await WaitNextFrame();
      f->done = true;
      p->Note("finisher");
    }
  };
  probe->StartRoutine(Finisher::Run(probe, flag));
  Start("waiter", "o");
  Frames(2);
  EXPECT_EQ(Notes(), (Log{"1 P.finisher", "1 P.waiter"}));
}

TEST_F(RoutineOrderTest, EndedRoutinesLeaveTheOthersInOrder) {
  Start("A", "nnnn");
  Probe& other = AddProbe(Objects::Create("Q"), "Q");
  other.StartRoutine(Cycle(&other, "B", "nnnn", flag));
  Start("C", "nnnn");
  Frames(1);
  other.Object().Hide();  // ends B
  Frames(2);
  EXPECT_EQ(Notes(),
            (Log{"1 P.A", "1 Q.B", "1 P.C", "1 Q.disabled", "2 P.A", "2 P.C", "3 P.A", "3 P.C"}));
  EXPECT_EQ(engine.RunningRoutines(), 2u);
}

}  // namespace
}  // namespace engine::testing
