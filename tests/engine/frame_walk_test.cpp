// The frame updates walk the tree in order at call time: a call that hides, shows, enables,
// destroys or moves behaviours changes what the rest of the same walk calls, exactly as a walk of
// the tree as it then stands would.

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Scene: A (with a second probe A2) > A.child; B; C.
class FrameWalkTest : public EngineTest {
 protected:
  // Gives the five probes a frame of their own to start in, then turns on frame logging and clears
  // the log, so that the tests see updates alone. The pointers stay usable only while the scene
  // keeps the probes alive.
  void SetUp() override {
    StartWith([this](Scene& s) {
      SceneObject& oa = s.Create("A");
      a = &AddProbe(oa, "A");
      a2 = &AddProbe(oa, "A2");
      child = &AddProbe(s.Create("A.child", &oa), "A.child");
      b = &AddProbe(s.Create("B"), "B");
      c = &AddProbe(s.Create("C"), "C");
    });
    Frames(1);  // starts
    for (Probe* p : {a, a2, child, b, c}) p->logFrames = true;
    log.clear();
  }
  // The frame updates of the next frame, and only those.
  Log NextFrames() {
    // Clearing first lets a test call this twice and get each frame by itself.
    log.clear();
    Frames(1);
    Log frames;
    for (auto& l : log) {
      // Cuts off the frame number, so "2 A.frame" becomes "A.frame" and the expected lists do not
      // depend on the frame.
      if (l.find(".frame") != std::string::npos) frames.push_back(l.substr(l.find(' ') + 1));
    }
    return frames;
  }
  Probe *a = nullptr, *a2 = nullptr, *child = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(FrameWalkTest, GoesInTreeOrderWithAnObjectsComponentsBeforeItsChildren) {
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame", "C.frame"}));
}

TEST_F(FrameWalkTest, ABehaviourThatHidesItsOwnObjectEndsThatObjectsPart) {
  // A probe logs its update before it calls the hook, so A itself is still listed. Hiding the
  // object then drops its second probe and its child.
  a->onFrame = [](Probe& p) { p.Object().Hide(); };
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "B.frame", "C.frame"}));
}

TEST_F(FrameWalkTest, ALaterObjectHiddenDuringTheWalkIsNotCalled) {
  // C is active when the frame begins, so a list of active behaviours made up front would still
  // call it.
  a->onFrame = [this](Probe&) { c->Object().Hide(); };
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame"}));
}

TEST_F(FrameWalkTest, ALaterObjectShownDuringTheWalkIsCalled) {
  c->Object().Hide();
  // The opposite case: C is hidden when the frame begins, and such a list would miss it.
  a->onFrame = [this](Probe&) { c->Object().Show(); };
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame", "C.frame"}));
}

TEST_F(FrameWalkTest, AnEarlierObjectShownDuringTheWalkWaitsForTheNextFrame) {
  a->Object().Hide();
  b->onFrame = [this](Probe&) { a->Object().Show(); };
  // By B's turn the walk has passed A and does not go back for it.
  EXPECT_EQ(NextFrames(), (Log{"B.frame", "C.frame"}));
  b->onFrame = nullptr;
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame", "C.frame"}));
}

TEST_F(FrameWalkTest, ALaterBehaviourEnabledDuringTheWalkIsCalledAndAnEarlierOneIsNot) {
  a->SetEnabled(false);
  a2->SetEnabled(false);
  // The child comes after both probes of its parent, so enabling them here is too late for this
  // frame.
  child->onFrame = [this](Probe&) {
    a->SetEnabled(true);
    a2->SetEnabled(true);
  };
  // C is switched off just before its turn, which is why the list ends with B.
  b->onFrame = [this](Probe&) { c->SetEnabled(false); };
  EXPECT_EQ(NextFrames(), (Log{"A.child.frame", "B.frame"}));
}

TEST_F(FrameWalkTest, ALaterObjectDestroyedAtOnceIsNotCalled) {
  // B leaves the tree in the middle of the walk, which must still find its way on to C. The hook
  // may run only once, since b points to a destroyed probe afterwards.
  a->onFrame = [this](Probe&) { engine.DestroyNow(b->Object()); };
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "C.frame"}));
}

TEST_F(FrameWalkTest, ALaterObjectWhoseDestructionIsPendingIsStillCalled) {
  // A pending object stays in the tree until the end of the frame, so B gets one last update.
  a->onFrame = [this](Probe&) { engine.Destroy(b->Object()); };
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame", "C.frame"}));
  // The hook has to go before the next frame, because it would reach through b to a probe that no
  // longer exists.
  a->onFrame = nullptr;
  EXPECT_EQ(NextFrames(), (Log{"A.frame", "A2.frame", "A.child.frame", "C.frame"}));
}

TEST_F(FrameWalkTest, AnObjectMovedAfterTheCurrentOneIsCalledWhereItNowStands) {
  // B moves A's child under C: the child, already called, is reached again under C.
  b->onFrame = [this](Probe&) { child->Object().SetParent(&c->Object()); };
  // Having been called once does not bar a second call, so the child is listed twice in one frame.
  EXPECT_EQ(NextFrames(),
            (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame", "C.frame", "A.child.frame"}));
}

TEST_F(FrameWalkTest, BehavioursStartedThisFrameAreCalledFromTheirFirstFrame) {
  // D is created between two frames and placed after C, so its first update ends the very next
  // walk.
  Probe& late = AddProbe(engine.CreateObject("D"), "D");
  late.logFrames = true;
  EXPECT_EQ(NextFrames(),
            (Log{"A.frame", "A2.frame", "A.child.frame", "B.frame", "C.frame", "D.frame"}));
}

#if defined(__GNUC__) && !defined(__clang__)
// The bodies are empty on purpose: a phase counts because the class overrides the moment, whatever
// the override does. Clang defines __GNUC__ too, so the guard excludes it by name.
class FrameOnly : public Behaviour {
  void OnFrame() override {}
};
class IKOnly : public Behaviour {
  void OnIKPass() override {}
};
// Takes OnFrame from its base and adds OnIKPass, so an override made in a base class must count as
// well.
class Both : public FrameOnly {
  void OnIKPass() override {}
};

TEST(BehaviourPhases, AreTheMomentsAClassGivesABodyOfItsOwn) {
  Engine engine;
  auto o = engine.CreateTemplate("T");
  EXPECT_EQ(o->Add<Behaviour>().Phases(), 0);
  EXPECT_EQ(o->Add<FrameOnly>().Phases(), Behaviour::kFramePhase);
  EXPECT_EQ(o->Add<IKOnly>().Phases(), Behaviour::kIKPhase);
  // Phases are bits, so a class with both moments reports the two flags joined.
  EXPECT_EQ(o->Add<Both>().Phases(), Behaviour::kFramePhase | Behaviour::kIKPhase);
}
#endif

}  // namespace
}  // namespace engine::testing
