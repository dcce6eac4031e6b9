// Once warm, a frame of behaviours, timed routines, delayed calls, contacts, audio and held keys
// allocates nothing. This folder is a program of its own because it counts every allocation by
// replacing the global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "tests/support/counting_allocator.h"

using testing_support::g_allocations;
using testing_support::g_counting;

namespace engine::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Trivial work every frame.
class Spinner : public Behaviour {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// A routine that goes through every kind of wait, for ever.
class Cycler : public Behaviour {
 public:
  int rounds = 0;
  void OnStart() override { StartRoutine(Cycle()); }

 private:
  Routine Cycle() {
    for (;;) {
      co_await WaitNextFrame();
      co_await WaitSeconds(0.05);
      co_await WaitRealSeconds(0.02);
      co_await WaitFrameEnd();
      ++rounds;
    }
  }
};

// Starts a short routine every frame and ends all of them every tenth: slots and frames are
// taken and given back all the time.
class Restarter : public Behaviour {
 public:
  int finished = 0;
  void OnFrame() override {
    StartRoutine(Short());
    if (++frames_ % 10 == 0) EndAllRoutines();
  }

 private:
  Routine Short() {
    co_await WaitNextFrame();
    co_await WaitNextFrame();
    ++finished;
  }
  int frames_ = 0;
};

// Reads the held key every frame and moves, so its trigger volume goes in and out of contact.
class Walker : public Behaviour {
 public:
  int contacts = 0;
  void OnFrame() override {
    if (Input::KeyHeld("2")) Object().SetLocalPosition({(++steps_ % 20) < 10 ? 0.0f : 5.0f, 0, 0});
  }
  void OnVolumeEnter(Collider&) override { ++contacts; }

 private:
  int steps_ = 0;
};

// A delayed call that schedules itself again each time it fires.
class Ticker : public Behaviour {
 public:
  int ticks = 0;
  void Publish(Operations& ops) override { ops.Add("Tick", &Ticker::Tick); }
  void OnStart() override { CallLater("Tick", 0.1); }
  void Tick() {
    ++ticks;
    CallLater("Tick", 0.1);
  }
};

TEST(WarmFrame, BehavioursRoutinesDelayedCallsContactsAndAudioAllocateNothing) {
  Engine engine;
  BuildList list;
  list.Add("Busy", [](Scene& s) {
    for (int i = 0; i < 20; ++i) {
      SceneObject& parent = s.Create("Parent");
      parent.Add<Spinner>();
      SceneObject& child = s.Create("Child", &parent);
      child.Add<Spinner>();
      child.Add<Cycler>();
      s.Create("Timer", &child).Add<Ticker>();
    }
    s.Create("Restarter").Add<Restarter>();
    SceneObject& walker = s.Create("Walker");
    walker.Add<Walker>();
    walker.Add<Collider>().isTrigger = true;
    s.Create("Post").Add<Collider>();
    AudioSource& music = s.Create("Music").Add<AudioSource>();
    music.clip = MakeClip("loop", 0.5);
    music.loop = true;
    music.Play();
    s.Create("Keeper").Add<Cycler>();
  });
  engine.SetBuildList(std::move(list));
  engine.Start(0);
  engine.KeepAcrossLoads(*engine.Find("Keeper"));
  engine.Input().HoldKey("2");

  for (int i = 0; i < 120; ++i) engine.Step(kFrame);  // warm: every list at its size

  // The counter itself sees an allocation.
  g_allocations = 0;
  g_counting = true;
  std::vector<int> sample;
  sample.reserve(16);
  g_counting = false;
  ASSERT_EQ(g_allocations.load(), 1);

  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);

  // The frames did their work meanwhile.
  EXPECT_GT(engine.Find("Timer")->Get<Ticker>()->ticks, 20);
  EXPECT_GT(engine.Find("Child")->Get<Cycler>()->rounds, 20);
  EXPECT_GT(engine.Find("Restarter")->Get<Restarter>()->finished, 100);
  EXPECT_GT(engine.Find("Walker")->Get<Walker>()->contacts, 10);
  EXPECT_TRUE(engine.Find("Music")->Get<AudioSource>()->IsPlaying());
}

// Touch routing resolves the layout on each press and release: once its list has grown to the
// scene's size, a drag over laid-out buttons and overlays allocates nothing.
TEST(WarmFrame, RoutingThePointerOverLaidOutObjectsAllocatesNothing) {
  Engine engine;
  BuildList list;
  list.Add("Screen", [](Scene& s) {
    SceneObject& canvas = s.Create("Canvas");
    canvas.Add<Canvas>();
    for (int i = 0; i < 20; ++i) {
      SceneObject& button = s.Create("Button", &canvas);
      button.Add<LayoutRect>().At({0, 0}, {20.0f + 60.0f * static_cast<float>(i), 300}, {50, 50});
      button.Add<Image>();
      button.Add<Button>();
      s.Create("Label", &button).Add<LayoutRect>().Stretch();
    }
    SceneObject& panel = s.Create("Panel", &canvas);
    panel.Add<LayoutRect>().Centered({0, 200}, {300, 100});
    panel.Add<Look>();
    panel.Add<CanvasGroup>();
  });
  engine.SetBuildList(std::move(list));
  engine.Start(0);
  auto drag = [&engine] {
    engine.Input().QueuePointer(InputState::PointerAction::Down, {45, 325});
    engine.Input().QueuePointer(InputState::PointerAction::Move, {80, 325});
    engine.Input().QueuePointer(InputState::PointerAction::Move, {300, 325});
    engine.Input().QueuePointer(InputState::PointerAction::Up);
  };
  drag();
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // warm

  g_allocations = 0;
  for (int round = 0; round < 5; ++round) {
    drag();  // queued between frames, as a player's touches are
    g_counting = true;
    for (int i = 0; i < 6; ++i) engine.Step(kFrame);
    g_counting = false;
  }
  EXPECT_EQ(g_allocations.load(), 0);
  // The drags went through routing: the press lands on the first button.
  EXPECT_EQ(engine.Touch().HitTest(engine, {45, 325}).object, engine.Find("Button"));
  EXPECT_EQ(engine.Touch().HitTest(engine, {640, 560}).object, engine.Find("Panel"));
}

}  // namespace
}  // namespace engine::testing
