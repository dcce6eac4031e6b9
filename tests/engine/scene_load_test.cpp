// Scene loads: the worked timeline of a menu, a level selection and a gameplay scene, synchronous
// and asynchronous loads, and objects that survive loads.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "tests/engine/engine_fixture.h"

namespace engine::testing {
namespace {

using Log = std::vector<std::string>;

// A scene controller as the menus have one: a button starts a routine that waits, then loads the
// next scene asynchronously; every frame it looks at the load as a loading bar would.
class Controller : public Behaviour {
 public:
  Log* log = nullptr;
  std::string label;
  std::string next;
  double wait = 1;
  std::shared_ptr<SceneLoad> load;
  static inline int storedLevel = 0;

  void Publish(Operations& ops) override {
    ops.Add("BtnPlay", &Controller::BtnPlay);
    ops.Add("BtnStart", &Controller::BtnStart);
  }
  void BtnPlay() { StartRoutine(LoadLater()); }
  void BtnStart(int level) {
    storedLevel = level;
    StartRoutine(LoadLater());
  }

  void OnFirstActivation() override { Note("first"); }
  void OnStart() override {
    Note("start");
    if (next.empty()) StartRoutine(LoadLater());  // the last scene: only the wait
  }
  void OnFrame() override {
    if (load && load->IsDone()) Note("sees done " + FormatNumber(load->Progress()));
  }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  Routine LoadLater() {
    co_await WaitSeconds(wait);
    Note("resume");
    if (!next.empty()) load = Scenes::LoadAsync(next);
  }
  void Note(const std::string& what) {
    log->push_back(std::to_string(Engine::Current().GetClock().Frame()) + " " + label + "." + what);
  }
};

class SceneLoadTest : public EngineTest {
 protected:
  Controller& AddController(Scene& s, const std::string& name, std::string label, std::string next,
                            double wait) {
    Controller& c = s.Create(name).Add<Controller>();
    c.log = &log;
    c.label = std::move(label);
    c.next = std::move(next);
    c.wait = wait;
    return c;
  }
  // Steps one frame and expects the load's progress at its end.
  void ExpectProgressAtEnd(const SceneLoad& load, double progress, bool done) {
    engine.Step(kFrame);
    EXPECT_NEAR(load.Progress(), progress, 1e-9) << "end of frame " << Frame();
    EXPECT_EQ(load.IsDone(), done) << "end of frame " << Frame();
  }
};

TEST_F(SceneLoadTest, FollowsTheWorkedTimelineFromMenuToGameplay) {
  Controller* menu = nullptr;
  Controller* selection = nullptr;
  AddScene("0_MainMenu", [&](Scene& s) {
    menu = &AddController(s, "MainMenu", "menu", "1_LevelSelection", 1);
    Button& play = s.Create("BtnPlay").Add<Button>();
    play.AddListener(Listener::Bound(*menu, "BtnPlay"));
  });
  AddScene("1_LevelSelection", [&](Scene& s) {
    selection = &AddController(s, "LevelSelection", "select", "2_Gameplay", 2);
  });
  AddScene("2_Gameplay", [&](Scene& s) { AddController(s, "GamePlay", "game", "", 1); });

  engine.Start(0);
  EXPECT_EQ(engine.Log().Lines().front().Full(), "0.000 0.000 scene.load 0_MainMenu");
  EXPECT_EQ(log, (Log{"0 menu.first"}));
  Frames(1);
  EXPECT_EQ(log.back(), "1 menu.start");

  // The tap after F1 starts the 1 s routine at scaled time 1/60.
  ASSERT_TRUE(engine.Find("BtnPlay")->Get<Button>()->Click());
  RunUntilFrame(60);
  EXPECT_EQ(log.back(), "1 menu.start");
  Frames(1);
  EXPECT_EQ(log.back(), "61 menu.resume");
  ASSERT_TRUE(menu->load);
  SceneLoad& toSelection = *menu->load;
  EXPECT_EQ(toSelection.Progress(), 0.0);
  for (int f = 62; f <= 90; ++f) ExpectProgressAtEnd(toSelection, 0.03 * (f - 61), false);
  ExpectProgressAtEnd(toSelection, 1.0, true);  // end of F91: done, progress reads 1
  EXPECT_EQ(Scenes::ActiveName(), "0_MainMenu");

  size_t mark = log.size();
  Frames(1);  // F92: the menu's update sees the load done once, then the selection replaces it
  EXPECT_EQ(Since(mark), (Log{"92 menu.sees done 1", "92 menu.destroyed", "92 select.first"}));
  EXPECT_EQ(Scenes::ActiveName(), "1_LevelSelection");
  EXPECT_EQ(engine.Log().Lines().back().Full(), "1.533 1.533 scene.load 1_LevelSelection");
  Frames(1);
  EXPECT_EQ(log.back(), "93 select.start");

  // The call after F100 stores the level and starts the 2 s routine at scaled time 100/60.
  RunUntilFrame(100);
  engine.Find("LevelSelection")->Get<Controller>()->CallOperation("BtnStart", 3);
  EXPECT_EQ(Controller::storedLevel, 3);
  RunUntilFrame(219);
  EXPECT_EQ(log.back(), "93 select.start");
  Frames(1);
  EXPECT_EQ(log.back(), "220 select.resume");
  ASSERT_TRUE(selection->load);
  SceneLoad& toGameplay = *selection->load;
  EXPECT_EQ(toGameplay.Progress(), 0.0);
  for (int f = 221; f <= 249; ++f) ExpectProgressAtEnd(toGameplay, 0.03 * (f - 220), false);
  ExpectProgressAtEnd(toGameplay, 1.0, true);  // end of F250

  mark = log.size();
  Frames(1);  // F251
  EXPECT_EQ(Since(mark), (Log{"251 select.sees done 1", "251 select.destroyed", "251 game.first"}));
  EXPECT_EQ(Scenes::ActiveName(), "2_Gameplay");
  Frames(1);
  EXPECT_EQ(log.back(), "252 game.start");
  RunUntilFrame(311);
  EXPECT_EQ(log.back(), "252 game.start");
  Frames(1);
  EXPECT_EQ(log.back(), "312 game.resume");
}

TEST_F(SceneLoadTest, SynchronousLoadHappensAtTheEndOfTheFrameThatAsksOrOfTheNext) {
  AddScene("A", [&](Scene& s) {
    AddProbe(s.Create("A"), "A").onFrame = [this](Probe& p) {
      if (Frame() == 2) {
        Scenes::Load("B");
        p.Note("asked");
      }
    };
  });
  AddScene("B", [&](Scene& s) { AddProbe(s.Create("B"), "B"); });
  engine.Start(0);
  Frames(2);
  EXPECT_EQ(Since(3),
            (Log{"2 A.asked", "2 A.disabled", "2 A.destroyed", "2 B.first", "2 B.enabled"}));
  size_t mark = log.size();
  Scenes::Load(0);  // between frames: at the end of the next one
  EXPECT_EQ(Scenes::ActiveName(), "B");
  Frames(1);
  EXPECT_EQ(Since(mark),
            (Log{"3 B.start", "3 B.disabled", "3 B.destroyed", "3 A.first", "3 A.enabled"}));
  EXPECT_EQ(Scenes::ActiveName(), "A");
  EXPECT_EQ(Scenes::ActiveIndex(), 0);
}

TEST_F(SceneLoadTest, UnknownSceneNamesAndIndicesChangeNothing) {
  StartWith([&](Scene& s) { s.Create("A"); });
  ::testing::internal::CaptureStderr();
  Scenes::Load("Nowhere");
  Scenes::Load(7);
  auto load = Scenes::LoadAsync("Nowhere");
  auto byIndex = Scenes::LoadAsync(-1);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no scene named \"Nowhere\""), std::string::npos) << err;
  EXPECT_NE(err.find("no scene at build index 7"), std::string::npos) << err;
  // Each request says so on its own, the asynchronous ones too.
  const std::string named = "no scene named \"Nowhere\"";
  size_t first = err.find(named);
  EXPECT_NE(err.find(named, first + named.size()), std::string::npos) << err;
  EXPECT_NE(err.find("no scene at build index -1"), std::string::npos) << err;
  Frames(40);
  EXPECT_FALSE(load->IsDone());
  EXPECT_FALSE(byIndex->IsDone());
  EXPECT_EQ(Scenes::ActiveName(), "Test");
}

TEST_F(SceneLoadTest, RoutineWaitingOnALoadResumesInTheFrameThatSeesItDone) {
  AddScene("A", [&](Scene& s) {
    AddProbe(s.Create("Keeper"), "K").onFirstActivation = [](Probe& p) {
      Objects::KeepAcrossLoads(p.Object());
    };
  });
  AddScene("B", [&](Scene& s) { AddProbe(s.Create("B"), "B"); });
  engine.Start(0);
  Frames(1);
  struct Waiter {
    static Routine Run(Probe* p, std::shared_ptr<SceneLoad> load) {
      co_await WaitFor(load);
      p->Note("load done " + Scenes::ActiveName());
    }
  };
  Probe& keeper = *engine.Find("Keeper")->Get<Probe>();
  keeper.StartRoutine(Waiter::Run(&keeper, Scenes::LoadAsync("B")));  // between F1 and F2
  size_t mark = log.size();
  RunUntilFrame(32);
  EXPECT_EQ(Since(mark), (Log{"32 K.load done A", "32 B.first", "32 B.enabled"}));
}

TEST_F(SceneLoadTest, SurvivorsKeepTheirStateAndRoutinesAcrossLoads) {
  struct Counter {
    static Routine Run(Probe* p) {
      for (;;) {
        ++p->lastArg;
        co_await WaitNextFrame();
      }
    }
  };
  AddScene("A", [&](Scene& s) {
    Probe& k = AddProbe(s.Create("Keeper"), "K");
    k.onFirstActivation = [](Probe& p) {
      Objects::KeepAcrossLoads(p.Object());
      p.StartRoutine(Counter::Run(&p));
    };
    AddProbe(s.Create("Next"), "N");  // the root after one that moved out is still walked
  });
  AddScene("B", [&](Scene& s) { AddProbe(s.Create("B"), "B"); });
  engine.Start(0);
  EXPECT_EQ(log, (Log{"0 K.first", "0 K.enabled", "0 N.first", "0 N.enabled"}));
  Frames(3);
  Probe& keeper = *engine.Find("Keeper")->Get<Probe>();
  keeper.pings = 7;  // state of its own
  Scenes::Load("B");
  Frames(1);
  Scenes::Load("A");  // a reload brings a second keeper, which also survives
  Frames(3);
  EXPECT_EQ(Scenes::ActiveName(), "A");
  ASSERT_EQ(engine.Find("Keeper"), &keeper.Object());
  EXPECT_EQ(keeper.pings, 7);
  EXPECT_EQ(keeper.frames, 7);
  EXPECT_EQ(keeper.lastArg, 8);  // once when started, then once in every frame
  // Neither keeper was ever disabled or destroyed.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) {
                            return l.ends_with(" K.disabled") || l.ends_with(" K.destroyed");
                          }),
            0);
  EXPECT_EQ(engine.Count("Keeper"), 2);
}

// The music object's rule: the first copy survives loads; a copy brought by a reload removes
// itself when first activated, and lookups find the survivor meanwhile.
class Music : public Behaviour {
 public:
  static inline Ref<Music> instance;
  float volume = 1;
  void OnFirstActivation() override {
    if (instance && instance.get() != this) {
      Objects::Destroy(Object());
      return;
    }
    instance = Ref<Music>(this);
    Objects::KeepAcrossLoads(Object());
  }
};

TEST_F(SceneLoadTest, LookupPrefersTheSurvivorOverACopyAboutToRemoveItself) {
  Music::instance = nullptr;
  std::vector<SceneObject*> found;
  AddScene("Menu", [&](Scene& s) {
    s.Create("AudioSource").Add<Music>();
    AddProbe(s.Create("Reader"), "R").onFirstActivation = [&](Probe&) {
      found.push_back(Objects::Find("AudioSource"));
    };
  });
  engine.Start(0);
  Frames(1);
  ASSERT_TRUE(Music::instance);
  SceneObject* survivor = &Music::instance->Object();
  Music::instance->volume = 0.3f;
  Scenes::Load(0);
  Frames(1);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], survivor);
  EXPECT_EQ(found[1], survivor);
  EXPECT_EQ(engine.Count("AudioSource"), 1);
  EXPECT_EQ(Objects::Find("AudioSource")->Get<Music>()->volume, 0.3f);
}

TEST_F(SceneLoadTest, LookupSkipsObjectsWhoseDestructionIsPending) {
  SceneObject* second = nullptr;
  StartWith([&](Scene& s) {
    s.Create("Twin");
    second = &s.Create("Twin");
  });
  Objects::Destroy(*engine.Find("Twin"));
  EXPECT_EQ(engine.Find("Twin"), second);
  EXPECT_EQ(engine.Count("Twin"), 2);  // still there until the end of the frame
  Frames(1);
  EXPECT_EQ(engine.Find("Twin"), second);
  EXPECT_EQ(engine.Count("Twin"), 1);
}

}  // namespace
}  // namespace engine::testing
