// Behaviour moments: the load walk, enabling and disabling, starts, objects made during play.

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// These tests build a scene through StartWith, run it with Frames, and compare one shared log in
// which each entry is the frame number, the probe's label and the moment, such as "1 A.start".
// Since the whole list is compared, a test fails on a missing entry, an extra one or a wrong order
// alike. Entries stamped 0 come from the load walk, before any frame has run. Clearing the log
// between stages keeps the expectations of one stage apart from those of the next.
class LifecycleTest : public EngineTest {};

// The walk goes depth first in creation order, so child A1 comes between A and B, and each object
// gets first and enabled together before the next is visited. The starts wait for frame 1, where
// the three run before the first frame update of any of them.
TEST_F(LifecycleTest, EveryFirstActivationComesBeforeAnyStartAndStartsBeforeFrames) {
  StartWith([&](Scene& s) {
    SceneObject& a = s.Create("A");
    AddProbe(a, "A").logFrames = true;
    AddProbe(s.Create("A1", &a), "A1").logFrames = true;
    AddProbe(s.Create("B"), "B").logFrames = true;
  });
  EXPECT_EQ(log, (Log{"0 A.first", "0 A.enabled", "0 A1.first", "0 A1.enabled", "0 B.first",
                      "0 B.enabled"}));
  log.clear();
  Frames(2);
  EXPECT_EQ(log, (Log{"1 A.start", "1 A1.start", "1 B.start", "1 A.frame", "1 A1.frame",
                      "1 B.frame", "2 A.frame", "2 A1.frame", "2 B.frame"}));
}

// Show acts at once, inside the callback that calls it: the entries of C, C1 and E fall between
// S.first and S.enabled. The walk does not visit them a second time. Later is hidden before the
// walk gets there, so L logs nothing at all.
TEST_F(LifecycleTest, StateChangedEarlierInTheWalkCounts) {
  StartWith([&](Scene& s) {
    SceneObject& early = s.Create("Early");
    early.Hide();
    AddProbe(early, "E");
    AddProbe(s.Create("Setup"), "S").onFirstActivation = [](Probe&) {
      Objects::Find("Content")->Show();  // later in the tree
      Objects::Find("Early")->Show();    // earlier in the tree, already passed
      Objects::Find("Later")->Hide();    // later in the tree, shown so far
    };
    SceneObject& content = s.Create("Content");
    content.Hide();
    AddProbe(content, "C");
    AddProbe(s.Create("C1", &content), "C1");
    AddProbe(s.Create("Later"), "L");
  });
  EXPECT_EQ(log, (Log{"0 S.first", "0 C.first", "0 C.enabled", "0 C1.first", "0 C1.enabled",
                      "0 E.first", "0 E.enabled", "0 S.enabled"}));
  log.clear();
  Frames(1);
  // Starts follow the order in which the behaviours became enabled, not the order of the tree. S
  // is last because its own enabled moment came after those it caused.
  EXPECT_EQ(log, (Log{"1 C.start", "1 C1.start", "1 E.start", "1 S.start"}));
}

// Destroy only files a request here. Victim and its child are still activated by the walk, and
// Self still gets its enabled moment after asking for its own end. The requests are carried out
// after the walk, still at frame 0, in the order they were made, with a child torn down before its
// parent.
TEST_F(LifecycleTest, DestructionsRequestedDuringTheWalkAreDoneBeforeAnyStart) {
  StartWith([&](Scene& s) {
    AddProbe(s.Create("Killer"), "K").onFirstActivation = [](Probe&) {
      Objects::Destroy(*Objects::Find("Victim"));
    };
    SceneObject& victim = s.Create("Victim");
    AddProbe(victim, "V");
    AddProbe(s.Create("VictimChild", &victim), "VC");
    AddProbe(s.Create("Self"), "Self").onFirstActivation = [](Probe& p) {
      Objects::Destroy(p.Object());
    };
    AddProbe(s.Create("Other"), "O");
  });
  EXPECT_EQ(log, (Log{"0 K.first", "0 K.enabled", "0 V.first", "0 V.enabled", "0 VC.first",
                      "0 VC.enabled", "0 Self.first", "0 Self.enabled", "0 O.first", "0 O.enabled",
                      "0 VC.disabled", "0 VC.destroyed", "0 V.disabled", "0 V.destroyed",
                      "0 Self.disabled", "0 Self.destroyed"}));
  EXPECT_EQ(engine.Find("Victim"), nullptr);
  EXPECT_EQ(engine.Find("Self"), nullptr);
  log.clear();
  Frames(1);
  // The destroyed behaviours had been enabled, so this also shows that their pending starts went
  // with them.
  EXPECT_EQ(log, (Log{"1 K.start", "1 O.start"}));
}

// Changes made between frames to a started behaviour on a child object, and the moments they give.
struct ChangeCase {
  const char* name;
  // Words matched one by one in the test body; a word that matches none of its branches does
  // nothing, so a misspelt action would pass unnoticed if no moment is expected.
  std::vector<std::string> actions;
  // Moment names alone; the test puts "1 C." in front of each.
  Log moments;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of raw
// bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class MomentsOnEveryChange : public LifecycleTest,
                             public ::testing::WithParamInterface<ChangeCase> {};

// A moment belongs to a change of the combined state, which is the object being active, its
// parents included, and the behaviour being enabled. Calls that leave that combination as it was
// log nothing.
TEST_P(MomentsOnEveryChange, GivesOneMomentPerChangeOfActiveAndEnabled) {
  Probe* probe = nullptr;
  StartWith([&](Scene& s) {
    SceneObject& parent = s.Create("Parent");
    probe = &AddProbe(s.Create("Child", &parent), "C");
  });
  // One frame gets the start out of the way, and clearing the log then leaves just what the
  // actions cause. No further frame runs, which is why the expected entries carry frame 1.
  Frames(1);
  log.clear();
  SceneObject& child = probe->Object();
  SceneObject& parent = *child.Parent();
  for (const std::string& a : GetParam().actions) {
    if (a == "hide child") child.Hide();
    if (a == "show child") child.Show();
    if (a == "hide parent") parent.Hide();
    if (a == "show parent") parent.Show();
    if (a == "disable") probe->SetEnabled(false);
    if (a == "enable") probe->SetEnabled(true);
  }
  Log expected;
  for (auto& m : GetParam().moments) expected.push_back("1 C." + m);
  EXPECT_EQ(log, expected);
}

// OffTwiceOnTwice traced: hiding the parent gives disabled; disabling adds nothing, as it is off
// already; showing the parent adds nothing, as the behaviour itself is still off; enabling gives
// enabled. In ChildStillHidden the parent comes back but the child's own hidden state holds, so no
// enabled follows.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, MomentsOnEveryChange,
    ::testing::Values(
        ChangeCase{"HideChild", {"hide child"}, {"disabled"}},
        ChangeCase{"HideShowChild", {"hide child", "show child"}, {"disabled", "enabled"}},
        ChangeCase{"HideShowParent", {"hide parent", "show parent"}, {"disabled", "enabled"}},
        ChangeCase{"DisableEnable", {"disable", "enable"}, {"disabled", "enabled"}},
        ChangeCase{"DisableTwice", {"disable", "disable"}, {"disabled"}},
        ChangeCase{"ShowShown", {"show child"}, {}},
        ChangeCase{"OffTwiceOnTwice",
                   {"hide parent", "disable", "show parent", "enable"},
                   {"disabled", "enabled"}},
        ChangeCase{"ChildStillHidden", {"hide child", "hide parent", "show parent"}, {"disabled"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Hidden from before the walk, X logs nothing for two frames. Show then gives first and enabled
// stamped 2, and the start comes in frame 3. The later hide and show give just disabled and
// enabled: there is no second first, and frame 4 brings no second start.
TEST_F(LifecycleTest, FirstActivationHappensOncePerLifetime) {
  Probe* probe = nullptr;
  StartWith([&](Scene& s) {
    SceneObject& o = s.Create("Late");
    o.Hide();
    probe = &AddProbe(o, "X");
  });
  EXPECT_TRUE(log.empty());
  Frames(2);
  EXPECT_TRUE(log.empty());
  probe->Object().Show();  // between frames 2 and 3: activated at once
  Frames(1);
  probe->Object().Hide();
  probe->Object().Show();
  Frames(1);
  EXPECT_EQ(log, (Log{"2 X.first", "2 X.enabled", "3 X.start", "3 X.disabled", "3 X.enabled"}));
}

// First activation depends on the object being active, not on the behaviour being enabled, so
// X.first appears at load. Enabled, start and frame updates wait for SetEnabled(true), which is
// called after frame 3 and so logs 3, with the start in frame 4.
TEST_F(LifecycleTest, DisabledBehaviourIsFirstActivatedButStartsOnlyOnceEnabled) {
  Probe* probe = nullptr;
  StartWith([&](Scene& s) {
    probe = &AddProbe(s.Create("Off"), "X");
    probe->SetEnabled(false);
    // Frame logging is on so that an update reaching the disabled behaviour would show up in the
    // log.
    probe->logFrames = true;
  });
  Frames(3);
  EXPECT_EQ(log, (Log{"0 X.first"}));
  EXPECT_FALSE(probe->Started());
  probe->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log, (Log{"0 X.first", "3 X.enabled", "4 X.start", "4 X.frame"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringPlayActivateAtOnceAndStartInTheNextFrame) {
  StartWith([&](Scene& s) {
    AddProbe(s.Create("Maker"), "A").onFrame = [this](Probe& p) {
      // Frame updates repeat, so this guard limits the test to one new object.
      if (Frame() != 2) return;
      AddProbe(Objects::Create("New"), "N").logFrames = true;
      p.Note("made");
    };
  });
  Frames(3);
  // The first three entries, A's first, enabled and start, are skipped. N.first and N.enabled come
  // before A.made, which shows that activation happens inside AddProbe, before it returns.
  EXPECT_EQ(Since(3), (Log{"2 N.first", "2 N.enabled", "2 A.made", "3 N.start", "3 N.frame"}));

  // Between frames: a new object, and a behaviour given to a live object.
  size_t mark = log.size();
  AddProbe(Objects::Create("Between"), "M");
  AddProbe(*engine.Find("Maker"), "A2");
  Frames(1);
  // New starts run before the frame updates of older behaviours, so N.frame comes last. A2
  // activates at once although its object was already live.
  EXPECT_EQ(Since(mark), (Log{"3 M.first", "3 M.enabled", "3 A2.first", "3 A2.enabled", "4 M.start",
                              "4 A2.start", "4 N.frame"}));
}

// B is made while frame 1 is running its starts. It is activated on the spot, but its start does
// not join the pass in progress; otherwise "1 B.start" would appear.
TEST_F(LifecycleTest, StartsQueuedDuringStartsRunInTheNextFrame) {
  StartWith([&](Scene& s) {
    AddProbe(s.Create("A"), "A").onStart = [this](Probe&) { AddProbe(Objects::Create("B"), "B"); };
  });
  Frames(2);
  EXPECT_EQ(
      log, (Log{"0 A.first", "0 A.enabled", "1 A.start", "1 B.first", "1 B.enabled", "2 B.start"}));
}

// Platform::Quit is a request that the next frame honours at its end, so HasQuit is still false
// right after the call. The exact comparison also shows that quitting logs neither disabled nor
// destroyed for A.
TEST_F(LifecycleTest, QuitGivesEveryLiveBehaviourItsQuitMoment) {
  StartWith([&](Scene& s) {
    AddProbe(s.Create("A"), "A");
    SceneObject& hidden = s.Create("Hidden");
    hidden.Hide();
    AddProbe(hidden, "H");  // never activated: no quit moment
  });
  Frames(1);
  log.clear();
  Platform::Quit();  // asked for during play: at the end of the next frame
  EXPECT_FALSE(engine.HasQuit());
  Frames(1);
  EXPECT_TRUE(engine.HasQuit());
  EXPECT_EQ(log, (Log{"2 A.quit"}));
  EXPECT_EQ(engine.Log().Lines().back().Text(), "quit");
  // Asking for three more frames leaves the frame counter at 2.
  Frames(3);  // no frame runs after the quit
  EXPECT_EQ(Frame(), 2u);
}

}  // namespace
}  // namespace engine::testing
