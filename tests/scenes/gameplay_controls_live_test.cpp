// The gameplay scene's on-screen controls in a live world, reached as a finger reaches them:
// through touch routing at the control's place on the screen. Each control does its action; a
// finger holding the move pad walks the player while another finger taps Attack.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/layout.h"
#include "engine/touch_routing.h"
#include "game/character/HorseControllerHandler.h"
#include "game/core/GameplayNames.h"
#include "platform/Facing.h"
#include "platform/HorseController.h"
#include "platform/LiveWorld.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeTouchPad.h"
#include "platform/MoveInput.h"
#include "scenes/level_names.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace game::testing {
namespace {

using A = engine::InputState::PointerAction;

class GameplayControlsLive : public GameplaySceneTest {
 public:
  void SetUp() override {
    GameplaySceneTest::SetUp();
    platform::LiveWorld::SetEnabled(true);
    Play(3);
    // The level's story panel is modal: the back key closes it, as its OK would.
    engine.Input().PressKey(engine::TouchRouter::kBackKey);
    Frames(2);
  }

  platform::MeleeController& Melee() {
    return Get<platform::MeleeController>(game::kPlayerObjectName);
  }
  platform::HorseController& Horse() {
    return Get<platform::HorseController>("Game_Controller.horse");
  }
  engine::SceneObject& Player() { return Object(game::kPlayerObjectName); }

  // The centre of `name` on the screen, where touch routing reaches it (fails otherwise).
  engine::Vec2 Spot(const std::string& name) {
    engine::TouchRouter& touch = engine.Touch();
    touch.HitTest(engine, engine::Vec2(0.0f));  // resolves the layout as it stands
    for (const engine::ResolvedRect& r : touch.LastResolved()) {
      if (r.object && r.object->Name() == name && r.active) {
        const engine::Vec2 c = r.rect.Center();
        EXPECT_EQ(touch.HitTest(engine, c).object, r.object) << name << " is covered";
        return c;
      }
    }
    ADD_FAILURE() << name << " is not on the screen";
    return engine::Vec2(0.0f);
  }
  void Down(int finger, const std::string& name) {
    engine.Input().QueueFinger(finger, A::Down, Spot(name));
    Frames(1);
  }
  void Up(int finger) {
    engine.Input().QueueFinger(finger, A::Up);
    Frames(1);
  }
  void Tap(int finger, const std::string& name) {
    Down(finger, name);
    Up(finger);
  }
  bool Publishes(const char* op) { return Melee().Published().Find(op) != nullptr; }
  void Run(int frames) { Frames(frames); }
  void RunSeconds(double s) { Seconds(s); }
  template <class T>
  T& Component(const std::string& name) {
    return Get<T>(name);
  }
  bool isTrot() { return Get<HorseControllerHandler>("HorseControllerHandler").isTrot; }
};

struct ControlCase {
  const char* name;     // the test's name
  const char* control;  // the control's object
  const char* operation;
  bool held;  // the action takes 1 while the finger is down, 0 when it comes up
  // Sets the scene up, taps (or holds) the control, and checks what the live world shows.
  std::function<void(GameplayControlsLive&)> check;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlTable : public GameplayControlsLive,
                     public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlTable, TheControlDoesItsActionInTheLiveWorld) {
  const ControlCase& c = GetParam();
  const engine::Operations::Entry* entry = Melee().Published().Find(c.operation);
  if (!entry || (c.held && entry->argument != engine::Operations::Argument::Int)) {
    GTEST_SKIP() << "the player's controller does not publish " << c.operation
                 << (c.held ? " with an argument" : "") << " yet";
  }
  c.check(*this);
}

constexpr const char* kAttack = "GamePlayScript.controls[2]";
constexpr const char* kStrong = "GamePlayScript.controls[4]";
constexpr const char* kBlock = "GamePlayScript.controls[5]";
constexpr const char* kMount = "GamePlayScript.controls[9]";
constexpr const char* kSword = "HorseControllerHandler.otherControls[1]";
constexpr const char* kKick = "GamePlayScript.controls[3]";
constexpr const char* kRoll = "GamePlayScript.controls[6]";
constexpr const char* kSprint = "GamePlayScript.controls[7]";
constexpr const char* kJump = "GamePlayScript.controls[8]";

// How far the player walks straight ahead in `seconds`, the Sprint control held or not.
float WalkedAhead(GameplayControlsLive& t, double seconds, bool sprint) {
  const engine::Vec3 from = t.Player().Position();
  platform::MoveInput::Set(engine::Vec2(0.0f, 1.0f));
  if (sprint) t.Down(3, kSprint);
  t.RunSeconds(seconds);
  if (sprint) t.Up(3);
  platform::MoveInput::Set(engine::Vec2(0.0f));
  const engine::Vec3 d = t.Player().Position() - from;
  return std::sqrt(d.x * d.x + d.z * d.z);
}

// Beside the horse, within its reach.
void StandByTheHorse(GameplayControlsLive& t) {
  engine::SceneObject& horse = t.Horse().Object();
  t.Player().SetPosition(horse.Position() + engine::Vec3(-1.5f, 0.0f, 0.0f));
  t.Run(2);
}

const ControlCase kControls[] = {
    {"Attack", kAttack, "WeakAttack", false,
     [](GameplayControlsLive& t) {
       ASSERT_FALSE(t.Melee().Swinging());
       t.Tap(1, kAttack);
       EXPECT_TRUE(t.Melee().Swinging());
       t.RunSeconds(0.5);  // a weak swing is over by then
       EXPECT_FALSE(t.Melee().Swinging());
     }},
    {"Strong", kStrong, "StrongAttack", false,
     [](GameplayControlsLive& t) {
       t.Tap(2, kStrong);
       EXPECT_TRUE(t.Melee().Swinging());
       t.RunSeconds(0.5);  // a strong swing lasts longer than a weak one
       EXPECT_TRUE(t.Melee().Swinging());
     }},
    {"BlockHeld", kBlock, "Block", true,
     [](GameplayControlsLive& t) {
       t.Down(3, kBlock);
       EXPECT_TRUE(t.Melee().Blocking());
       t.RunSeconds(1.5);
       EXPECT_TRUE(t.Melee().Blocking()) << "the guard stays up while the finger is down";
       t.Up(3);
       t.Run(1);
       EXPECT_FALSE(t.Melee().Blocking());
     }},
    {"Sword", kSword, "ToggleSword", false,
     [](GameplayControlsLive& t) {
       const bool drawn = t.Melee().SwordDrawn();
       t.Tap(0, kSword);
       EXPECT_NE(t.Melee().SwordDrawn(), drawn);
       t.Tap(4, kSword);
       EXPECT_EQ(t.Melee().SwordDrawn(), drawn);
     }},
    {"MountAndDismount", kMount, "Mount", false,
     [](GameplayControlsLive& t) {
       StandByTheHorse(t);
       t.Tap(1, kMount);
       EXPECT_TRUE(t.Melee().Riding());
       t.Tap(1, kMount);
       EXPECT_FALSE(t.Melee().Riding());
     }},
    {"Gaits", "HorseControllerHandler.controls[1]", "Mount", false,
     [](GameplayControlsLive& t) {
       StandByTheHorse(t);
       t.Tap(0, kMount);
       ASSERT_TRUE(t.Melee().Riding());
       ASSERT_TRUE(t.Horse().Trotting());
       t.Tap(0, "HorseControllerHandler.controls[1]");  // Run
       EXPECT_FALSE(t.Horse().Trotting());
       EXPECT_FALSE(t.isTrot());
       t.Tap(0, "HorseControllerHandler.controls[0]");  // Trot
       EXPECT_TRUE(t.Horse().Trotting());
     }},
    {"Kick", kKick, "Kick", false,
     [](GameplayControlsLive& t) {
       // An enemy just in front of the player takes the kick's damage.
       auto& enemy = t.Component<platform::MeleeCharacter>(scenes::EnemyName(3, 1));
       const engine::SceneObject& p = t.Player();
       enemy.Object().SetPosition(p.Position() + platform::Facing::DirectionOf(p.Euler().y));
       t.Run(1);
       const float before = enemy.Health();
       t.Tap(1, kKick);
       t.RunSeconds(0.5);
       EXPECT_LT(enemy.Health(), before);
     }},
    {"Roll", kRoll, "Roll", false,
     [](GameplayControlsLive& t) {
       const engine::Vec3 from = t.Player().Position();
       t.Tap(2, kRoll);
       t.RunSeconds(0.5);
       EXPECT_GT(glm::length(t.Player().Position() - from), 2.0f);
     }},
    {"Jump", kJump, "Jump", false,
     [](GameplayControlsLive& t) {
       const float ground = t.Player().Position().y;
       float highest = ground;
       t.Tap(0, kJump);
       for (int i = 0; i < 40; ++i) {
         t.Run(1);
         highest = std::max(highest, t.Player().Position().y);
       }
       EXPECT_GT(highest, ground + 0.4f);
     }},
    {"SprintHeld", kSprint, "Sprint", true,
     [](GameplayControlsLive& t) {
       const float walked = WalkedAhead(t, 1.0, false);
       const float sprinted = WalkedAhead(t, 1.0, true);
       EXPECT_GT(sprinted, walked * 1.3f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Controls, ControlTable, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                           return std::string(info.param.name);
                         });

// One finger holds the move pad up, another taps Attack: the player walks and swings at once.
TEST_F(GameplayControlsLive, OneFingerWalksWhileAnotherAttacks) {
  const engine::Vec3 start = Player().Position();
  const engine::Vec2 pad = Spot("MovePad");
  engine.Input().QueueFinger(0, A::Down, pad);
  Frames(1);
  engine.Input().QueueFinger(0, A::Move, pad + engine::Vec2(0.0f, 110.0f));  // full ahead
  Frames(10);
  EXPECT_GT(platform::MoveInput::Get().y, 0.9f);
  Tap(1, kAttack);
  EXPECT_TRUE(Melee().Swinging());
  Seconds(0.5);
  EXPECT_GT(platform::MoveInput::Get().y, 0.9f) << "the tap left the move pad's finger alone";
  EXPECT_GT(glm::length(Player().Position() - start), 1.5f);
  engine.Input().QueueFinger(0, A::Up);
  Frames(1);
  EXPECT_EQ(platform::MoveInput::Get(), engine::Vec2(0.0f));
}

TEST_F(GameplayControlsLive, TheMovePadStaysAndSteersWhileRiding) {
  engine::SceneObject& horse = Horse().Object();
  Player().SetPosition(horse.Position() + engine::Vec3(-1.5f, 0.0f, 0.0f));
  Frames(2);
  Tap(2, kMount);
  ASSERT_TRUE(Melee().Riding());
  EXPECT_FALSE(Active("HorseControllerHandler.otherControls[0]"));  // the on-foot label goes
  EXPECT_FALSE(Active("HorseControllerHandler.otherControls[1]"));
  ASSERT_TRUE(Active("MovePad"));
  const engine::Vec3 start = horse.Position();
  const engine::Vec2 pad = Spot("MovePad");
  engine.Input().QueueFinger(3, A::Down, pad + engine::Vec2(0.0f, 100.0f));
  Seconds(1);
  EXPECT_GT(glm::length(horse.Position() - start), 3.0f);
  Up(3);
}

// The look pad owns the finger that started on it; a finger on the move pad does not turn it.
TEST_F(GameplayControlsLive, EachPadOwnsTheFingerThatStartedOnIt) {
  const engine::Vec2 pad = Spot("MovePad");
  engine.Input().QueueFinger(2, A::Down, {900, 500});  // the look pad
  engine.Input().QueueFinger(0, A::Down, pad);
  Frames(1);
  engine.Input().QueueFinger(0, A::Move, pad + engine::Vec2(100.0f, 0.0f));
  Frames(1);
  auto& look = Get<platform::MeleeTouchPad>("GamePlayScript.controls[1]");
  EXPECT_TRUE(look.Dragging());
  EXPECT_EQ(look.Finger(), 2);
  EXPECT_EQ(look.Axes(), engine::Vec2(0.0f));  // the move pad's finger moved, not the look's
  EXPECT_GT(platform::MoveInput::Get().x, 0.9f);
  engine.Input().QueueFinger(2, A::Move, {950, 500});
  Frames(1);
  EXPECT_GT(look.Axes().x, 0.0f);
  engine.Input().QueueFinger(0, A::Up);
  engine.Input().QueueFinger(2, A::Up);
  Frames(1);
}

}  // namespace
}  // namespace game::testing
