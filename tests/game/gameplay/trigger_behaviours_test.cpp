// The small behaviours that level designers place: timed removal, position reset, pose saving,
// the results label, the state reset, and the ground volume's guards.

#include <memory>

#include "engine/physics.h"
#include "game/core/GameManager.h"
#include "game/gameplay/DestroyObject.h"
#include "game/gameplay/DisableObject.h"
#include "game/gameplay/GroundChecker.h"
#include "game/gameplay/ResetPosition.h"
#include "game/gameplay/ResetVariables.h"
#include "game/gameplay/SaveBehaviour.h"
#include "game/gameplay/Stats.h"
#include "tests/engine/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Tests build a small scene in StartWith, keep a pointer to the object under test and then step
// frames by hand. Effects tied to Hide or Show are checked straight after that call with no frame
// in between, so those checks also pin down that the effect is immediate.
class TriggerBehavioursTest : public engine::testing::EngineTest {
 protected:
  // Sixty frames make a second. Adding 0.5 before the cast rounds to the nearest frame, since a
  // product landing just under a whole number would otherwise lose one: 1.4 s gives 84 frames, 0.2
  // s gives 12.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Set by the scene builder, so it is null until StartWith has run, and it must not be used once
  // its object has been destroyed.
  SceneObject* object = nullptr;
};

// After the starting frame, 84 frames leave the body in place; 12 more carry it past the 90 that
// make up 1.5 s. The lookup goes by name because the pointer is unusable after the removal.
TEST_F(TriggerBehavioursTest, DestroyObjectRemovesItsObjectAfterItsTime) {
  StartWith([this](engine::Scene& s) {
    object = &s.Create("Body");
    object->Add<DestroyObject>().time = 1.5f;
  });
  Frames(1);
  Seconds(1.4);
  EXPECT_NE(engine.Find("Body"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(engine.Find("Body"), nullptr);
}

// The first wait sees the object hidden by its behaviour. Showing it again and waiting twice as
// long proves that a new enabling does not start another countdown.
TEST_F(TriggerBehavioursTest, DisableObjectActsOnceInALifetime) {
  StartWith([this](engine::Scene& s) {
    object = &s.Create("Prop");
    object->Add<DisableObject>();
  });
  Frames(1);
  Seconds(1);
  EXPECT_FALSE(object->IsActive());
  object->Show();
  Seconds(2);
  EXPECT_TRUE(object->IsActive());
}

// The first two fields are the behaviour's flags; the last two say whether the object is expected
// back home after a Show and after a Hide.
struct ResetCase {
  bool onEnable, onDisable;
  bool resetShown, resetHidden;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ResetCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResetCase& c, std::ostream* os) {
  *os << "onEnable=" << c.onEnable << " onDisable=" << c.onDisable;
}

class ResetPositionTest : public TriggerBehavioursTest,
                          public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetPositionTest, PutsTheObjectBackWhenItsFlagSaysSo) {
  const ResetCase& c = GetParam();
  StartWith([this, c](engine::Scene& s) {
    object = &s.Create("Gate");
    auto& reset = object->Add<ResetPosition>();
    reset.xValue = 1;
    reset.yValue = 2;
    reset.zValue = 3;
    reset.resetOnEnable = c.onEnable;
    reset.resetOnDisable = c.onDisable;
  });
  const Vec3 home(1, 2, 3), moved(9, 9, 9);
  // Moved after loading, so that a reset made while the scene loads cannot decide the result.
  object->SetLocalPosition(moved);
  object->Hide();
  EXPECT_EQ(object->LocalPosition(), c.resetHidden ? home : moved);
  // Moved away again so that a reset done by Hide cannot pass for one done by Show. With only
  // resetOnDisable set, Hide gives (1, 2, 3) and Show then leaves (9, 9, 9).
  object->SetLocalPosition(moved);
  object->Show();
  EXPECT_EQ(object->LocalPosition(), c.resetShown ? home : moved);
}

INSTANTIATE_TEST_SUITE_P(Flags, ResetPositionTest,
                         ::testing::Values(ResetCase{false, false, false, false},
                                           ResetCase{true, false, true, false},
                                           ResetCase{false, true, false, true},
                                           ResetCase{true, true, true, true}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) {
                           // GoogleTest needs unique names of letters and digits, so the flags
                           // become words: {true, false} is OnEnableNoDisable.
                           return std::string(info.param.onEnable ? "OnEnable" : "NoEnable") +
                                  (info.param.onDisable ? "OnDisable" : "NoDisable");
                         });

// Three poses keep the sources apart: x is 1 at the first enabling, 5 at the second and 7 just
// before ChangeBehaviour. Getting 5 back proves that the second enabling was recorded, while the
// marker still holds 1.
TEST_F(TriggerBehavioursTest, SaveBehaviourKeepsTheLatestPoseAndTheFirstMarker) {
  SaveBehaviour* save = nullptr;
  StartWith([&](engine::Scene& s) {
    SceneObject& parent = s.Create("Rig");
    object = &s.Create("Rider", &parent);
    object->SetLocalPosition(Vec3(1, 0, 0));
    object->SetLocalEuler(Vec3(0, 90, 0));
    save = &object->Add<SaveBehaviour>();
  });
  Frames(1);
  SceneObject* marker = save->dummyTarget.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->Name(), "Dummy Target");
  EXPECT_EQ(marker->Parent(), object->Parent());
  EXPECT_EQ(marker->LocalPosition(), Vec3(1, 0, 0));

  // Enabled again somewhere else: that pose is the one restored; the marker stays.
  object->Hide();
  object->SetLocalPosition(Vec3(5, 0, 0));
  object->SetLocalEuler(Vec3(0, 45, 0));
  object->Show();
  object->SetLocalPosition(Vec3(7, 7, 7));
  object->SetLocalEuler(Vec3(0, 10, 0));
  save->ChangeBehaviour();
  EXPECT_EQ(object->LocalPosition(), Vec3(5, 0, 0));
  EXPECT_TRUE(engine::EulerNear(object->LocalEuler(), Vec3(0, 45, 0), 0.01f));
  EXPECT_EQ(marker->LocalPosition(), Vec3(1, 0, 0));
}

// The reward label shows 30 for a target, so 5 targets read 150 and 8 read 240.
TEST_F(TriggerBehavioursTest, StatsShowsTheTargetAndItsReward) {
  engine::Text *count = nullptr, *reward = nullptr;
  StartWith([&](engine::Scene& s) {
    object = &s.Create("Stats");
    // Hidden before Stats is added, so that both labels are wired up and TotalTargets is set
    // before the first Show fills them in.
    object->Hide();
    auto& stats = object->Add<Stats>();
    count = &s.Create("Stats.enemyCounter", object).Add<engine::Text>();
    reward = &s.Create("Stats.rewardText", object).Add<engine::Text>();
    stats.enemyCounter = engine::Ref<engine::Text>(*count);
    stats.rewardText = engine::Ref<engine::Text>(*reward);
  });
  GameManager::Instance().TotalTargets = 5;
  object->Show();
  EXPECT_EQ(count->text, "5");
  EXPECT_EQ(reward->text, "150");
  // Filled in again on every showing.
  object->Hide();
  GameManager::Instance().TotalTargets = 8;
  object->Show();
  EXPECT_EQ(reward->text, "240");
}

// The fields are dirtied before the scene loads and the test steps no frame itself, so the
// clearing must be done when StartWith returns. CountForRateUs and timeCounter have to survive a
// level change.
TEST_F(TriggerBehavioursTest, ResetVariablesClearsTheLevelFieldsOnly) {
  GameManager& state = GameManager::Instance();
  state.gameover = state.win = state.isDrag = state.isMount = state.KeyCollected = true;
  state.Enemy = 4;
  state.TotalTargets = 5;
  state.CountForRateUs = 2;
  state.timeCounter = 12.5f;
  StartWith([](engine::Scene& s) { s.Create("ResetVariables").Add<ResetVariables>(); });
  EXPECT_FALSE(state.gameover || state.win || state.isDrag || state.isMount || state.KeyCollected);
  EXPECT_EQ(state.Enemy, 0);
  EXPECT_EQ(state.TotalTargets, 0);
  EXPECT_EQ(state.CountForRateUs, 2);
  EXPECT_FLOAT_EQ(state.timeCounter, 12.5f);
}

// Without a gameplay controller in the scene, only the ground volume's own guards are seen.
TEST_F(TriggerBehavioursTest, GroundCheckerActsOnTheFirstPlayerOnly) {
  SceneObject *first = nullptr, *second = nullptr, *other = nullptr;
  StartWith([&](engine::Scene& s) {
    SceneObject& ground = s.Create("GroundChecker");
    // The volume's centre lies 30 below the origin, where the bodies are created, so nothing
    // touches its height of 10 until a test step moves a body in.
    ground.SetPosition(Vec3(0, -30, 0));
    auto& volume = ground.Add<engine::Collider>();
    volume.isTrigger = true;
    volume.size = Vec3(100, 10, 100);
    ground.Add<GroundChecker>();
    auto body = [&s](const char* name, const char* tag) {
      SceneObject& o = s.Create(name);
      o.SetTag(tag);
      o.Add<engine::Collider>();
      return &o;
    };
    first = body("First", "Player");
    second = body("Second", "Player");
    other = body("Rock", "Untagged");
  });
  Frames(1);
  // The untagged body goes first: it must neither end the game nor use up the volume's one
  // reaction, which the first player still needs.
  other->SetPosition(Vec3(0, -30, 0));
  Frames(1);
  EXPECT_FALSE(GameManager::Instance().gameover);
  first->SetPosition(Vec3(0, -30, 0));
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().gameover);
  // Cleared by hand: the second player still finds the volume's own flag set.
  GameManager::Instance().gameover = false;
  second->SetPosition(Vec3(0, -30, 0));
  Frames(1);
  EXPECT_FALSE(GameManager::Instance().gameover);
}

}  // namespace
}  // namespace game
