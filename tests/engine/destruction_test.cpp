// Destroying objects (deferred and at once), weak handles, and copies of templates.

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// Follows objects from creation to removal through the moments their probes write to a log.
// Destruction is often requested from inside a probe's hook, in the middle of a frame or of the
// final pass, and the order of the lines then shows whether it acted at once or waited. Tests that
// need a single frame note the log's length first and compare what came after. Handles are checked
// by reading them as bool, templates by copying them and watching what the copies log.
class DestructionTest : public EngineTest {};

TEST_F(DestructionTest, DestroyTakesEffectAtTheEndOfTheFrameAndDestroyNowAtOnce) {
  // These live outside the builder because the hooks capture them by reference and read them in
  // frame 2, long after the builder has returned.
  Ref<SceneObject> b, d;
  StartWith([&](Scene& s) {
    AddProbe(s.Create("A"), "A").onFrame = [&](Probe& p) {
      // Waiting for frame 2 keeps the start moments of frame 1 out of the compared lines.
      if (Frame() != 2) return;
      Objects::Destroy(*b);
      p.Note(b ? "B still there" : "B gone");
    };
    b = Ref<SceneObject>(s.Create("B"));
    AddProbe(*b, "B").logFrames = true;
    AddProbe(s.Create("C"), "C").onFrame = [&](Probe& p) {
      if (Frame() != 2) return;
      Objects::DestroyNow(*d);
      p.Note(d ? "D still there" : "D gone");
    };
    d = Ref<SceneObject>(s.Create("D"));
    AddProbe(*d, "D").logFrames = true;
    AddProbe(s.Create("D1", d.get()), "D1").logFrames = true;
    AddProbe(s.Create("E"), "E").logFrames = true;
  });
  Frames(1);
  size_t mark = log.size();
  Frames(1);
  // B outlives A's request, gets its update and goes last. C's DestroyNow ends D on the spot,
  // child before parent, before C writes its note; D and D1 come later in the walk, so they log no
  // update.
  EXPECT_EQ(Since(mark), (Log{"2 A.B still there", "2 B.frame", "2 D1.disabled", "2 D1.destroyed",
                              "2 D.disabled", "2 D.destroyed", "2 C.D gone", "2 E.frame",
                              "2 B.disabled", "2 B.destroyed"}));
  EXPECT_FALSE(b);
  EXPECT_FALSE(d);
  EXPECT_EQ(engine.Find("D1"), nullptr);
  mark = log.size();
  Frames(1);
  EXPECT_EQ(Since(mark), (Log{"3 E.frame"}));
}

TEST_F(DestructionTest, HandlesToDestroyedObjectsAndTheirBehavioursReadEmpty) {
  // Static storage outlives this test's engine, so the handle must empty itself when the behaviour
  // goes.
  static Ref<Probe> staticInstance;  // as a behaviour's published static instance
  Ref<SceneObject> object;
  Ref<Probe> behaviour;
  Ref<SceneObject> child;
  StartWith([&](Scene& s) {
    SceneObject& o = s.Create("O");
    object = Ref<SceneObject>(o);
    behaviour = Ref<Probe>(AddProbe(o, "O"));
    staticInstance = behaviour;
    child = Ref<SceneObject>(s.Create("Child", &o));
  });
  Ref<Behaviour> asBase = behaviour;
  EXPECT_EQ(asBase.get(), behaviour.get());
  Objects::Destroy(*object);
  EXPECT_TRUE(object);  // pending until the end of the frame
  EXPECT_TRUE(object->IsDestructionPending());
  // The pending mark reaches the child at once, though only the parent was named.
  EXPECT_TRUE(child->IsDestructionPending());
  Frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(behaviour);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(staticInstance);
  EXPECT_FALSE(child);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_FALSE(Ref<SceneObject>());
}

TEST_F(DestructionTest, DestructionsRequestedWhileFinishingOthersHappenInTheSamePass) {
  StartWith([&](Scene& s) {
    AddProbe(s.Create("First"), "F").onDestroyed = [](Probe&) {
      // This runs while the end-of-frame pass is already taking First down. The pass must go on
      // until no request is left, or Second's lines would carry a later frame number.
      Objects::Destroy(*Objects::Find("Second"));
    };
    AddProbe(s.Create("Second"), "S");
  });
  Frames(1);
  size_t mark = log.size();
  Objects::Destroy(*engine.Find("First"));
  Frames(1);
  EXPECT_EQ(Since(mark), (Log{"2 F.disabled", "2 F.destroyed", "2 S.disabled", "2 S.destroyed"}));
  EXPECT_EQ(engine.Find("Second"), nullptr);
}

TEST_F(DestructionTest, CopiesOfATemplateAreNamedAfterItShownActiveAndStartNextFrame) {
  SceneObject* holder = nullptr;
  StartWith([&](Scene& s) {
    holder = &s.Create("Holder");
    holder->SetLocalPosition({10, 0, 0});
  });
  std::shared_ptr<SceneObject> arrow = engine.CreateTemplate("Arrow");
  arrow->Hide();
  AddProbe(*arrow, "Arrow");
  std::shared_ptr<SceneObject> tipTemplate = engine.CreateTemplate("Tip");
  // Tip joins Arrow's tree, so one Instantiate copies both.
  tipTemplate->SetParent(arrow.get());
  AddProbe(*tipTemplate, "Tip");
  Frames(1);
  EXPECT_TRUE(log.empty());  // a template gets no moments

  SceneObject& copy = Objects::Instantiate(*arrow);
  EXPECT_EQ(copy.Name(), "Arrow");
  // The template is hidden, yet its copy comes out shown.
  EXPECT_TRUE(copy.Shown());
  EXPECT_TRUE(copy.IsActive());
  ASSERT_EQ(copy.ChildCount(), 1u);
  EXPECT_EQ(copy.Child(0)->Name(), "Tip");
  // The template has the same name but is not counted or found; only the copy is.
  EXPECT_EQ(engine.Count("Arrow"), 1);
  EXPECT_EQ(engine.Find("Arrow"), &copy);
  Frames(1);
  // First activation and enabling happen inside Instantiate, still in frame 1, while start waits
  // for the next step. The copied probes write to the same log under the template's labels.
  EXPECT_EQ(log, (Log{"1 Arrow.first", "1 Arrow.enabled", "1 Tip.first", "1 Tip.enabled",
                      "2 Arrow.start", "2 Tip.start"}));
  EXPECT_FALSE(arrow->Get<Probe>()->Started());

  SceneObject& placed = Objects::Instantiate(*arrow, holder, Vec3(1, 2, 3));
  EXPECT_EQ(placed.Parent(), holder);
  EXPECT_EQ(placed.Position(), Vec3(1, 2, 3));
  // The position passed in is in world space, so the local x is taken from the holder at 10: 1 -
  // 10 = -9.
  EXPECT_EQ(placed.LocalPosition(), Vec3(-9, 2, 3));
  EXPECT_EQ(engine.Count("Arrow"), 2);

  // A live object can be copied too; the copy starts a fresh life.
  Frames(1);
  // The step before this lets the placed copy start, so its lines are cleared away and cannot mix
  // with those of the next copy.
  log.clear();
  SceneObject& again = Objects::Instantiate(copy);
  EXPECT_NE(&again, &copy);
  Frames(1);
  EXPECT_EQ(log, (Log{"3 Arrow.first", "3 Arrow.enabled", "3 Tip.first", "3 Tip.enabled",
                      "4 Arrow.start", "4 Tip.start"}));
}

// A routine that counts frames on its probe, to see whether it still runs after a destruction.
struct FrameCounter {
  static Routine Run(Probe* p) {
    for (;;) {
      ++p->lastArg;
      co_await WaitNextFrame();
    }
  }
};

// A moment that takes an entry out of the list being destroyed (a child letting go of its dying
// parent, a root moving to the survivors during a scene change) must not make the destruction
// skip the entry after it: that one would be freed with its routine still running.
TEST_F(DestructionTest, AnEntryLeavingTheListDuringADestructionDoesNotSkipTheNextOne) {
  Ref<SceneObject> parent;
  StartWith([&](Scene& s) {
    SceneObject& p = s.Create("Parent");
    parent = Ref<SceneObject>(p);
    AddProbe(s.Create("C1", &p), "C1").onDisabled = [](Probe& c) { c.Object().SetParent(nullptr); };
    AddProbe(s.Create("C2", &p), "C2").onStart = [](Probe& c) {
      c.StartRoutine(FrameCounter::Run(&c));
    };
    AddProbe(s.Create("C3", &p), "C3");
  });
  Frames(2);
  log.clear();
  Objects::Destroy(*parent);
  Frames(1);
  EXPECT_EQ(log, (Log{"3 C1.disabled", "3 C1.destroyed", "3 C2.disabled", "3 C2.destroyed",
                      "3 C3.disabled", "3 C3.destroyed"}));
  EXPECT_EQ(engine.Find("C2"), nullptr);
  Frames(2);  // under the address checker, a skipped routine would resume on freed memory here
}

TEST_F(DestructionTest, ARootMovingToTheSurvivorsDuringASceneChangeDoesNotSkipTheNextRoot) {
  AddScene("A", [&](Scene& s) {
    AddProbe(s.Create("R1"), "R1").onDisabled = [](Probe& r) {
      Objects::KeepAcrossLoads(r.Object());
    };
    AddProbe(s.Create("R2"), "R2").onStart = [](Probe& r) {
      r.StartRoutine(FrameCounter::Run(&r));
    };
    AddProbe(s.Create("R3"), "R3");
  });
  AddScene("B", [&](Scene& s) { AddProbe(s.Create("B"), "B"); });
  engine.Start(0);
  Frames(2);
  log.clear();
  Scenes::Load("B");
  Frames(1);
  EXPECT_EQ(log, (Log{"3 R1.disabled", "3 R1.destroyed", "3 R2.disabled", "3 R2.destroyed",
                      "3 R3.disabled", "3 R3.destroyed", "3 B.first", "3 B.enabled"}));
  EXPECT_EQ(engine.Find("R2"), nullptr);
  Frames(2);  // under the address checker, a skipped routine would resume on freed memory here
}

}  // namespace
}  // namespace engine::testing
