// The contact pass's own bookkeeping: the list of colliders in the world, and pairs whose boxes
// come to overlap (or part) through a moment earlier in the same pass.

#include "engine/contacts.h"

#include <set>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

class ContactsTest : public EngineTest {
 protected:
  Probe& Box(Scene& s, const char* name, Vec3 at) {
    Probe& p = AddProbe(s.Create(name), name);
    p.Object().Add<Collider>();
    p.Object().SetPosition(at);
    return p;
  }
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (Collider* c : engine.CollidersInWorld()) names.push_back(c->Object().Name());
    return names;
  }
};

TEST_F(ContactsTest, ListsTheCollidersInTheWorldInTheOrderTheyJoined) {
  SceneObject* b = nullptr;
  SceneObject* a = nullptr;
  StartWith([&](Scene& s) {
    a = &Box(s, "A", {0, 0, 0}).Object();
    SceneObject& holder = s.Create("Holder");
    b = &Box(s, "B", {10, 0, 0}).Object();
    b->SetParent(&holder, true);
    holder.Hide();
    Box(s, "C", {20, 0, 0});
  });
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "C"}));
  b->Parent()->Show();  // shown after C, but joined before it
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "B", "C"}));
  b->Get<Collider>()->SetEnabled(false);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A", "C"}));
  engine.Destroy(*a);
  Frames(1);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"C"}));
}

// B and C come to A's trigger in one frame (C from `cStart`); A meets B first, and the moment
// moves C to `cMovedTo`. The pairs after it in the same pass see C
// where the moment left it.
struct MovedByAMoment {
  const char* name;
  Vec3 cStart, cMovedTo;
  std::vector<std::string> firstPass;
};

void PrintTo(const MovedByAMoment& c, std::ostream* os) { *os << c.name; }

class PairsAfterAMoment : public ContactsTest,
                          public ::testing::WithParamInterface<MovedByAMoment> {};

TEST_P(PairsAfterAMoment, AreFoundFromTheWorldTheMomentLeft) {
  const MovedByAMoment& c = GetParam();
  struct Mover : Behaviour {
    SceneObject* target = nullptr;
    Vec3 to{0.0f};
    void OnVolumeEnter(Collider& other) override {
      if (other.Object().Name() == "B") target->SetPosition(to);
    }
  };
  Probe* a = nullptr;
  Probe* b = nullptr;
  StartWith([&](Scene& s) {
    a = &Box(s, "A", {0, 0, 0});
    b = &Box(s, "B", {5, 0, 0});
    Probe& cp = Box(s, "C", {50, 0, 0});
    a->Object().Get<Collider>()->isTrigger = true;
    Mover& m = a->Object().Add<Mover>();
    m.target = &cp.Object();
    m.to = c.cMovedTo;
  });
  Frames(1);
  log.clear();
  b->Object().SetPosition({0.5f, 0, 0});
  engine.Find("C")->SetPosition(c.cStart);
  Frames(1);
  EXPECT_EQ(log, c.firstPass);
}

INSTANTIATE_TEST_SUITE_P(Contacts, PairsAfterAMoment,
                         ::testing::Values(MovedByAMoment{"MovedOntoTheTrigger",
                                                          {50, 0, 0},
                                                          {0, 0.5f, 0},
                                                          {"2 A.enter B", "2 B.enter A",
                                                           "2 A.enter C", "2 C.enter A"}},
                                           MovedByAMoment{"MovedOffTheTrigger",
                                                          {0, 0.5f, 0},
                                                          {50, 0, 0},
                                                          {"2 A.enter B", "2 B.enter A"}}));

// Many colliders resting inside one trigger each enter once and stay without a new moment; they
// exit as the trigger goes away from them.
TEST_F(ContactsTest, ManyCollidersInsideOneTriggerEnterOnceAndExitOnce) {
  Probe* t = nullptr;
  StartWith([&](Scene& s) {
    t = &Box(s, "T", {0, 0, 0});
    Collider* c = t->Object().Get<Collider>();
    c->isTrigger = true;
    c->size = {100, 100, 100};
    for (int i = 0; i < 200; ++i) {
      SceneObject& o = s.Create("R" + std::to_string(i));
      o.Add<Collider>().size = {0.1f, 0.1f, 0.1f};
      o.SetPosition({(i % 20) * 2.0f - 20, (i / 20) * 2.0f - 10, 0});
    }
  });
  Frames(1);
  auto count = [this](const std::string& what) {
    int n = 0;
    for (const std::string& l : log) n += l.find(what) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count("T.enter"), 200);
  log.clear();
  Frames(3);
  EXPECT_TRUE(log.empty());
  t->Object().SetPosition({1000, 0, 0});
  Frames(1);
  EXPECT_EQ(count("T.exit"), 200);
}

// Trigger volumes wandering, resting, hiding, showing, and changing size: after every frame the
// contacts that began and have not ended are exactly the pairs whose boxes overlap, whichever
// colliders moved, including long boxes and ones that rest for many frames.
TEST(ContactsWander, TheOpenContactsAreExactlyTheOverlappingPairs) {
  struct Counter : Behaviour {
    std::set<std::pair<std::string, std::string>>* open = nullptr;
    void OnVolumeEnter(Collider& other) override {
      EXPECT_TRUE(open->insert({Object().Name(), other.Object().Name()}).second);
    }
    void OnVolumeExit(Collider& other) override {
      EXPECT_EQ(open->erase({Object().Name(), other.Object().Name()}), 1u);
    }
  };
  constexpr int kBoxes = 60;
  Engine engine;
  std::set<std::pair<std::string, std::string>> open;
  std::vector<SceneObject*> boxes;
  BuildList list;
  list.Add("Wander", [&](Scene& s) {
    for (int i = 0; i < kBoxes; ++i) {
      SceneObject& o = s.Create("B" + std::to_string(i));
      Collider& c = o.Add<Collider>();
      c.isTrigger = true;
      c.size = i % 15 == 0 ? Vec3{40, 1, 1} : Vec3{1, 1, 1};  // a few long ones
      o.Add<Counter>().open = &open;
      o.SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
      boxes.push_back(&o);
    }
  });
  engine.SetBuildList(std::move(list));
  engine.Start(0);
  std::uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  for (int frame = 0; frame < 300; ++frame) {
    for (int m = 0; m < 6; ++m) {
      SceneObject& o = *boxes[static_cast<size_t>(next(kBoxes))];
      switch (next(8)) {
        case 0:
          o.SetShown(!o.Shown());
          break;
        case 1:
          o.Get<Collider>()->size.x = 0.5f + static_cast<float>(next(4));
          break;
        default:
          o.SetPosition(o.Position() + Vec3{next(3) - 1.0f, 0, next(3) - 1.0f} * 0.6f);
      }
    }
    // Contacts of a collider out of the world at the pass end without an exit.
    std::erase_if(open, [&engine](const auto& p) {
      return !engine.Find(p.first)->IsActive() || !engine.Find(p.second)->IsActive();
    });
    engine.Step(1.0 / 60.0);
    std::set<std::pair<std::string, std::string>> expected;
    for (SceneObject* a : boxes) {
      for (SceneObject* b : boxes) {
        if (a == b || !a->IsActive() || !b->IsActive()) continue;
        if (a->Get<Collider>()->Touches(*b->Get<Collider>()))
          expected.insert({a->Name(), b->Name()});
      }
    }
    ASSERT_EQ(open, expected) << "after frame " << frame;
  }
}

}  // namespace
}  // namespace engine::testing
