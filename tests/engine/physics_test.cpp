// Contacts between box colliders: trigger volumes, solid collisions, and contacts that end.

#include "engine/physics.h"

#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// The fixture puts A at the origin and B five units along x, each with a probe and a unit box, so
// they start well apart. One frame is run during setup to get the starts over, and the log is then
// cleared, which is why the first contact in these tests carries frame 2. Contacts are worked out
// while a frame runs, so a test moves or changes something and then runs a frame to see the
// result. The pointers refer to components in the scene and are of use only while their objects
// live.
class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](Scene& s) {
      a = &AddProbe(s.Create("A"), "A");
      b = &AddProbe(s.Create("B"), "B");
      colliderA = &a->Object().Add<Collider>();
      colliderB = &b->Object().Add<Collider>();
      b->Object().SetPosition({5, 0, 0});
    });
    Frames(1);
    log.clear();
  }
  // Moves and runs exactly one frame, so each call advances the frame number in the log by one.
  void MoveB(float x) {
    b->Object().SetPosition({x, 0, 0});
    Frames(1);
  }
  Probe* a = nullptr;
  Probe* b = nullptr;
  Collider* colliderA = nullptr;
  Collider* colliderB = nullptr;
};

struct ContactCase {
  const char* name;
  // The trigger flags are set on the colliders that the fixture made; a true rigid flag adds a
  // RigidBody to that object.
  bool triggerA, triggerB, rigidA, rigidB;
  Log touch;  // moments when the boxes come to touch
  // Empty for solid pairs, whose parting logs nothing.
  Log apart;  // moments when they part
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class ContactKinds : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

// A spans x from -0.5 to 0.5. At 0.9 B spans 0.4 to 1.4 and overlaps it in frame 2; at 0.95 it
// still does in frame 3, so no moment is repeated; at 3 it spans 2.5 to 3.5 and is clear in frame
// 4. That is why the expected entries carry 2 and 4.
TEST_P(ContactKinds, GiveTheirMomentsToBothObjects) {
  const ContactCase& c = GetParam();
  colliderA->isTrigger = c.triggerA;
  colliderB->isTrigger = c.triggerB;
  if (c.rigidA) a->Object().Add<RigidBody>();
  if (c.rigidB) b->Object().Add<RigidBody>();
  MoveB(0.9f);
  EXPECT_EQ(log, c.touch);
  log.clear();
  MoveB(0.95f);  // still touching: nothing new
  EXPECT_TRUE(log.empty());
  MoveB(3);
  EXPECT_EQ(log, c.apart);
}

// One trigger is enough for enter and exit, and neither side then needs a rigid body. Two solid
// boxes give a collision only when at least one of them has a rigid body. In each case A's moment
// is logged before B's.
INSTANTIATE_TEST_SUITE_P(
    Physics, ContactKinds,
    ::testing::Values(ContactCase{"TriggerAndSolid",
                                  true,
                                  false,
                                  false,
                                  false,
                                  {"2 A.enter B", "2 B.enter A"},
                                  {"4 A.exit B", "4 B.exit A"}},
                      ContactCase{"SolidAndTrigger",
                                  false,
                                  true,
                                  false,
                                  false,
                                  {"2 A.enter B", "2 B.enter A"},
                                  {"4 A.exit B", "4 B.exit A"}},
                      ContactCase{"TwoTriggers",
                                  true,
                                  true,
                                  false,
                                  false,
                                  {"2 A.enter B", "2 B.enter A"},
                                  {"4 A.exit B", "4 B.exit A"}},
                      ContactCase{"SolidsOneRigid",
                                  false,
                                  false,
                                  false,
                                  true,
                                  {"2 A.collision B", "2 B.collision A"},
                                  {}},
                      ContactCase{"SolidsBothRigid",
                                  false,
                                  false,
                                  true,
                                  true,
                                  {"2 A.collision B", "2 B.collision A"},
                                  {}},
                      ContactCase{"SolidsNoRigidBody", false, false, false, false, {}, {}}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return info.param.name; });

// Frame logging is on for A alone, so one frame entry is expected, after both contact moments. A
// frame update can therefore rely on that frame's contacts having been delivered.
TEST_F(PhysicsTest, ContactsComeBeforeTheFrameUpdates) {
  colliderA->isTrigger = true;
  a->logFrames = true;
  MoveB(0);
  EXPECT_EQ(log, (Log{"2 A.enter B", "2 B.enter A", "2 A.frame"}));
}

// Both of A's boxes share a centre and would overlap, and one is a trigger on an object with a
// rigid body, so nothing but the shared owner keeps them from making contact.
TEST_F(PhysicsTest, CollidersOfTheSameObjectNeverTouch) {
  Collider& inner = a->Object().Add<Collider>();
  inner.isTrigger = true;
  a->Object().Add<RigidBody>();
  Frames(3);
  EXPECT_TRUE(log.empty());
}

// Plain function pointers, so the lambdas capture nothing and get the fixture, the probe and the
// collider as arguments.
struct EndCase {
  const char* name;
  void (*leave)(PhysicsTest&, Probe&, Collider&);
  void (*back)(PhysicsTest&, Probe&, Collider&);
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ContactEnds : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

// Contact begins in frame 2, B leaves, and frames 3 and 4 pass without an exit. After B's return,
// frame 5 gives a new enter, so the old contact was forgotten and not merely paused.
TEST_P(ContactEnds, WithoutAnExitAndBeginsAgainOnReturn) {
  colliderA->isTrigger = true;
  MoveB(0);
  log.clear();
  GetParam().leave(*this, *b, *colliderB);
  Frames(2);
  Log left;
  // Hiding B also logs its probe's disabled moment, so only exits are picked out here, and below
  // only enters.
  for (auto& l : log) {
    if (l.find("exit") != std::string::npos) left.push_back(l);
  }
  EXPECT_TRUE(left.empty());
  log.clear();
  GetParam().back(*this, *b, *colliderB);
  Frames(1);
  Log enters;
  for (auto& l : log) {
    if (l.find("enter") != std::string::npos) enters.push_back(l);
  }
  EXPECT_EQ(enters, (Log{"5 A.enter B", "5 B.enter A"}));
}

// Hiding the object silences B's probe too, whereas disabling just the collider leaves both probes
// able to hear. The second case thus shows that the missing exit is not due to a disabled
// listener.
INSTANTIATE_TEST_SUITE_P(
    Physics, ContactEnds,
    ::testing::Values(EndCase{"ObjectHidden",
                              [](PhysicsTest&, Probe& p, Collider&) { p.Object().Hide(); },
                              [](PhysicsTest&, Probe& p, Collider&) { p.Object().Show(); }},
                      EndCase{"ColliderDisabled",
                              [](PhysicsTest&, Probe&, Collider& c) { c.SetEnabled(false); },
                              [](PhysicsTest&, Probe&, Collider& c) { c.SetEnabled(true); }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Disabling the probe leaves A's collider in the world, so the contact still forms and B is told.
// The log is cleared after SetEnabled to drop the disabled entry.
TEST_F(PhysicsTest, ABehaviourThatIsDisabledHearsNoContact) {
  colliderA->isTrigger = true;
  a->SetEnabled(false);
  log.clear();
  MoveB(0);
  EXPECT_EQ(log, (Log{"2 B.enter A"}));
}

// The box is the collider's size and centre carried through the object's world placement. The
// overlap from 1.9 to 2 exists only because of A's scale: unscaled, A would end at 0.5.
TEST_F(PhysicsTest, BoxesFollowWorldPositionCentreAndScale) {
  colliderA->isTrigger = true;
  a->Object().SetLocalScale({4, 1, 1});  // A spans x in [-2, 2]
  MoveB(2.4f);                           // B spans [1.9, 2.9]
  EXPECT_EQ(log, (Log{"2 A.enter B", "2 B.enter A"}));
  log.clear();
  // Setting the field is enough; the next frame works with the new centre although no object has
  // moved.
  colliderB->center = {1, 0, 0};  // B now spans [2.9, 3.9]
  Frames(1);
  EXPECT_EQ(log, (Log{"3 A.exit B", "3 B.exit A"}));
}

// Contacts live no longer than their colliders: a collider made later, perhaps at the same
// address, starts with no contact.
TEST(Contacts, APairTouchingInAFreshlyLoadedSceneEntersOnEveryLoad) {
  Engine engine;
  std::vector<std::string> log;
  BuildList list;
  list.Add("Pair", [&log](Scene& s) {
    for (const char* name : {"A", "B"}) {
      SceneObject& o = s.Create(name);
      auto p = std::make_shared<Probe>();
      p->log = &log;
      p->label = name;
      o.Attach(p);
      // A alone is a trigger, which is enough for enter moments. Both objects stay at the origin,
      // so the boxes overlap fully.
      o.Add<Collider>().isTrigger = std::string(name) == "A";
    }
  });
  engine.SetBuildList(std::move(list));
  engine.Start(0);
  engine.Step(kFrame);
  for (int load = 0; load < 10; ++load) {
    engine.LoadScene(0);
    engine.Step(kFrame);  // the load happens at the end of this frame
    engine.Step(kFrame);  // the new pair's contact
  }
  int enters = 0, exits = 0;
  for (auto& l : log) {
    if (l.find("A.enter B") != std::string::npos) ++enters;
    if (l.find("exit") != std::string::npos) ++exits;
  }
  // Only A's side is counted, so each pair adds one: 1 + 10 = 11. Unloading a touching pair gives
  // no exit.
  EXPECT_EQ(enters, 11);  // the first scene and ten loads
  EXPECT_EQ(exits, 0);
}

TEST_F(PhysicsTest, AColliderMadeWhereATouchingOneWasDestroyedGetsItsOwnEnter) {
  colliderA->isTrigger = true;
  MoveB(0);
  log.clear();
  // B goes at the end of a frame while touching; a new B is made touching A before the next.
  for (int round = 0; round < 5; ++round) {
    engine.Destroy(b->Object());
    Frames(1);
    // The old probe went with its object, so the pointer has to be replaced before the next round
    // destroys B again. The new B is made at the origin and is therefore touching A from its first
    // frame.
    b = &AddProbe(engine.CreateObject("B"), "B");
    b->Object().Add<Collider>();
    Frames(1);
  }
  Log contacts;
  for (auto& l : log) {
    // Cuts off the frame number, which differs from round to round, so "4 A.enter B" becomes
    // "A.enter B". Keeping just A's entries then leaves out what B's probes log about their own
    // lives.
    std::string what = l.substr(l.find(' ') + 1);
    if (what.rfind("A.", 0) == 0) contacts.push_back(what);
  }
  // Exactly five entries, one per round, so no round went without its enter and none gave A an
  // exit.
  EXPECT_EQ(contacts, Log(5, "A.enter B"));
}

// A contact moment that takes a collider out of the world: the pairs after it in the same pass
// leave that collider alone.
TEST_F(PhysicsTest, APairIsSkippedWhenOneSideLeftTheWorldEarlierInThePass) {
  colliderA->isTrigger = true;
  // C joins the world last; A's enter with B hides C, in the pass where A comes to touch both.
  struct Hider : Behaviour {
    // Set after the component has been added, and before any contact that could use it.
    SceneObject* target = nullptr;
    void OnVolumeEnter(Collider& other) override {
      if (other.Object().Name() == "B") target->Hide();
    }
  };
  Probe& c = AddProbe(engine.CreateObject("C"), "C");
  c.Object().Add<Collider>();
  c.Object().SetPosition({5, 0, 0});
  // Added after A's probe, so in the log A.enter B comes before the C.disabled that this component
  // causes.
  a->Object().Add<Hider>().target = &c.Object();
  Frames(1);
  log.clear();
  c.Object().SetPosition({0, 0, 0});
  MoveB(0);
  // The moment for B still arrives, as hiding C does not disturb the pair being handled. A and C
  // overlap as well, but C is out of the world by the time their pair comes up, so neither hears
  // of the other.
  EXPECT_EQ(log, (Log{"3 A.enter B", "3 C.disabled", "3 B.enter A"}));
}

// Boxes are kept between frames while nothing that places them changes; every change counts.
struct PlacementCase {
  const char* name;
  // Receives the collider and the two objects above it, so a case can change any level.
  void (*change)(SceneObject& holder, SceneObject& child, Collider& box);
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementChanges : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementChanges, MoveTheBoxOfAColliderBelowThem) {
  // B's collider sits on a child of a holder; it starts touching A, then a change moves it away.
  colliderA->isTrigger = true;
  SceneObject& holder = engine.CreateObject("Holder");
  SceneObject& child = engine.CreateObject("Child", &holder);
  AddProbe(child, "Child");
  Collider& box = child.Add<Collider>();
  // Two frames, so that the box has been worked out in frame 2 and met again unchanged in frame 3.
  // The change then has to replace a kept box, and the exit comes in frame 4.
  Frames(2);
  log.clear();
  GetParam().change(holder, child, box);
  Frames(1);
  EXPECT_EQ(log, (Log{"4 A.exit Child", "4 Child.exit A"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PlacementChanges,
    ::testing::Values(
        PlacementCase{"HolderMoved",
                      [](SceneObject& h, SceneObject&, Collider&) {
                        h.SetPosition({5, 0, 0});
                      }},
        PlacementCase{"HolderMovedLocally",
                      [](SceneObject& h, SceneObject&, Collider&) {
                        h.SetLocalPosition({0, 5, 0});
                      }},
        PlacementCase{"HolderTurnedWithTheChildOffCentre",
                      [](SceneObject& h, SceneObject& c, Collider&) {
                        c.SetLocalPosition({0.9f, 0, 0});
                        h.SetLocalScale({1, 1, 1});
                        h.SetEuler({0, 0, 90});      // the child swings up to (0, 0.9, 0)...
                        // At (0, 0.9, 0) the unit box would still reach down to 0.4 and touch A,
                        // which ends at 0.5. With scale 3 the box grows as well, spanning y from
                        // 1.2 to 4.2, and is clear.
                        h.SetLocalScale({3, 3, 3});  // ...and out to (0, 2.7, 0)
                      }},
        PlacementCase{"ChildReparented",
                      [](SceneObject&, SceneObject& c, Collider&) {
                        // The lambda has to convert to a plain function pointer and cannot capture
                        // the fixture, so the engine is reached through Current.
                        SceneObject& far = Engine::Current().CreateObject("Far");
                        far.SetPosition({0, 0, 7});
                        // The local placement is kept, so the child lands on Far at z = 7. Neither
                        // its own local values nor the old holder's have changed; the new parent
                        // alone moves the box.
                        c.SetParent(&far);
                      }},
        PlacementCase{"CentreMoved",
                      [](SceneObject&, SceneObject&, Collider& b) {
                        b.center = {0, 0, 4};
                      }},
        PlacementCase{"SizeShrunkAway",
                      [](SceneObject&, SceneObject& c, Collider& b) {
                        c.SetLocalPosition({0.8f, 0, 0});
                        b.size = {1, 1, 1};
                        b.size = {0.2f, 0.2f, 0.2f};  // spans x in [0.7, 0.9]... still touching
                        b.center = {0.5f, 0, 0};      // [1.2, 1.4]: apart
                      }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine::testing
