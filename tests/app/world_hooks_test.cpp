// The scenario runner's world events and `expect health`, on a small gameplay scene built here:
// a player with its zone detector, level 3's enemies and arena, a level-2 enemy, a ground volume.

#include <optional>
#include <string>
#include <vector>

#include "app/runner_hooks.h"
#include "engine/physics.h"
#include "game/core/GameplayNames.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/engine/engine_fixture.h"

namespace app {
namespace {

using engine::Scene;
using engine::SceneObject;
using engine::testing::Probe;
using Log = std::vector<std::string>;
using platform::MeleeCharacter;

// Fires scenario events through the installed hooks and checks what they do to a running gameplay
// scene. An event answers with an empty string when it acted and with the reason when it could
// not. Listeners made by Note and the probes on trigger volumes write to one shared log, so a test
// can compare both what happened and in which order. Listener effects show up within the event
// call, while volume entries and exits need a call to Frames first.
class WorldHooksTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    InstallWorldHooks(hooks);
    // The template has to exist before the scene is built, because Build hands it to the player's
    // controller.
    hitAudio = engine.CreateTemplate("MeleeController.hitAudio");
    hitAudio->Add<engine::AudioSource>();
    AddScene("2_Gameplay", [this](Scene& s) { Build(s); });
    game::_PlayerPrefs::SetCurrentLevelNumber(3);
    engine.Start(0);
    Frames(1);
    // Drops whatever the start and the first frame logged, so each test sees only the results of
    // its own events.
    log.clear();
  }

  void Build(Scene& s) {
    SceneObject& p = s.Create(game::kPlayerObjectName);
    p.SetTag("Player");
    player = &p.Add<MeleeCharacter>(100.0f);
    player->onHitTaken.push_back(Note("player hit"));
    player->onDeath.push_back(Note("player death"));
    controller = &p.Add<platform::MeleeController>();
    controller->hitAudio = hitAudio;
    // The clip's name is the last word of the "audio.play" trace line that the weapon hit test
    // compares.
    controller->hitEffects = {engine::MakeClip("hit")};
    controller->onWeakAttack.push_back(Note("weak"));
    controller->onStrongAttack.push_back(Note("strong"));
    controller->onBlock.push_back(Note("block"));
    controller->onDrawSheathe.push_back(Note("sword"));
    Box(p, {0, 1, 0}, {1, 2, 1}, false);
    p.Add<engine::RigidBody>();
    SceneObject& checker = s.Create("PlayerChecker", &p);
    checker.SetLocalPosition({0, 0, 2});  // ahead of the body, so the two are told apart
    Box(checker, {0, 1, 0}, {1, 1, 1}, true);
    AddProbe(checker, "checker");

    SceneObject& level2 = s.Create("Game_Controller.lPlay[1]");
    // The level 2 enemy exists but is hidden, so events must pass it over whether level 3 or level
    // 2 is current.
    level2.Hide();
    Enemy(s, level2, "Level2.Enemy1");
    SceneObject& level3 = s.Create("Game_Controller.lPlay[2]");
    // Out of number order in the tree: the next enemy is the lowest number, not the first found.
    Enemy(s, level3, "Level3.Enemy10");
    Enemy(s, level3, "Level3.Enemy2");
    Enemy(s, level3, "Level3.Enemy1");
    SceneObject& arena = s.Create("Level3.Arena", &level3);
    arena.SetTag("Action");
    // Forty units along x from the player's start, so a test begins outside the arena and has to
    // enter it by event.
    arena.SetPosition({40, 0, 0});
    Box(arena, {0, 2, 0}, {6, 4, 6}, true);
    AddProbe(arena, "arena");

    SceneObject& ground = s.Create("GroundChecker");
    // Far below the other objects, so the player touches this volume only after a fall.
    ground.SetPosition({0, -50, 0});
    Box(ground, {0, 0, 0}, {400, 2, 400}, true);
    AddProbe(ground, "ground");
    s.Create("Marker").SetPosition({5, 0, 7});
  }

  // An enemy has 30 health and reports its death and its attack. It has no listener for hits
  // taken, which is why weapon hits leave the log empty.
  void Enemy(Scene& s, SceneObject& level, const std::string& name) {
    SceneObject& e = s.Create(name, &level);
    e.SetTag("Enemy");
    auto& c = e.Add<MeleeCharacter>(30.0f);
    c.onDeath.push_back(Note(name + " death"));
    auto& ai = e.Add<platform::MeleeEnemyAI>();
    ai.onAttackSound.push_back(Note(name + " attack"));
  }
  static void Box(SceneObject& o, engine::Vec3 center, engine::Vec3 size, bool trigger) {
    auto& c = o.Add<engine::Collider>();
    c.center = center;
    c.size = size;
    c.isTrigger = trigger;
  }
  // The text is copied into the listener, so a temporary may be passed; the listener also holds
  // the fixture's pointer to reach the log.
  engine::Listener Note(std::string what) {
    return engine::Listener::Function([this, what] { log.push_back(what); });
  }

  // Leaving out the argument passes nullopt, which the hooks can tell apart from an empty text.
  std::string Event(const std::string& name, std::optional<std::string> arg = std::nullopt) {
    return hooks.event(name, arg);
  }
  // A probe's entry "<frame> <label>.<moment>" ending in `what`.
  bool Heard(const std::string& what) const {
    for (const std::string& entry : log) {
      // The space before `what` makes the label match whole: "12 ground.enter X" matches
      // "ground.enter X" but not "enter X".
      if (entry.size() > what.size() && entry.ends_with(" " + what)) return true;
    }
    return false;
  }
  // The name must belong to an object with a MeleeCharacter, since both lookups are dereferenced
  // at once. Hidden enemies are found too, as the kill-all test needs.
  MeleeCharacter& EnemyNamed(const std::string& name) {
    return *engine.Find(name)->Get<MeleeCharacter>();
  }
  // Returns the text of the engine's trace lines of one kind, oldest first, so the size counts
  // them and front() is the earliest.
  Log Traced(const std::string& kind) {
    Log out;
    for (const auto& line : engine.Log().Lines()) {
      if (line.kind == kind) out.push_back(line.Text());
    }
    return out;
  }

  RunnerHooks hooks;
  std::shared_ptr<SceneObject> hitAudio;
  // Set by Build, so it is usable only after the engine has started, and no longer once a test
  // destroys the player's object.
  MeleeCharacter* player = nullptr;
  platform::MeleeController* controller = nullptr;
};

struct RefusalCase {
  const char* name;
  const char* event;
  std::optional<std::string> arg;
  const char* message;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// The fixture has no parameter of its own, so the parameter interface is added beside it.
class Refusals : public WorldHooksTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, SayWhyTheEventCannotAct) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(Event(c.event, c.arg), c.message);
  // A refusal must leave no trace: no listener has run and the player still has the full 100
  // health.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(player->Health(), 100);
}

// "-5" and "inf" can be read as numbers, unlike "lots", so they test the range rather than the
// parsing. The function at the end names each test after its case, so those names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    BadEvents, Refusals,
    ::testing::Values(
        RefusalCase{"Unknown", "enemy.dance", std::nullopt, "unknown event \"enemy.dance\""},
        RefusalCase{"ArgumentNotTaken", "enemy.kill", "2", "enemy.kill takes no argument"},
        RefusalCase{"DamageNotANumber", "player.hit", "lots",
                    "player.hit: the damage must be a number of at least 0, not \"lots\""},
        RefusalCase{"NegativeDamage", "player.hit", "-5",
                    "player.hit: the damage must be a number of at least 0, not \"-5\""},
        RefusalCase{"InfiniteDamage", "player.hit", "inf",
                    "player.hit: the damage must be a number of at least 0, not \"inf\""},
        RefusalCase{"GotoWithoutName", "player.goto", std::nullopt,
                    "player.goto: the name of an object to go to is missing"},
        RefusalCase{"GotoNowhere", "player.goto", "Nowhere",
                    "player.goto: no object named \"Nowhere\""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

const std::string kWhy = " (every enemy is defeated or not on the field)";

TEST_F(WorldHooksTest, EnemiesAreKilledLowestNumberFirstUntilNoneIsLeft) {
  EXPECT_EQ(Event("enemy.kill"), "");
  EXPECT_EQ(Event("enemy.kill"), "");
  EXPECT_EQ(Event("enemy.kill"), "");
  // Numbers are compared as numbers: sorted as text, Enemy10 would come before Enemy2. The scene
  // creates them as 10, 2, 1, so creation order would fail as well.
  EXPECT_EQ(log, (Log{"Level3.Enemy1 death", "Level3.Enemy2 death", "Level3.Enemy10 death"}));
  EXPECT_EQ(Event("enemy.kill"), "enemy.kill: no live enemy left in level 3" + kWhy);
  EXPECT_EQ(Event("enemy.kill-all"), "enemy.kill-all: no live enemy left in level 3" + kWhy);
  EXPECT_EQ(Event("enemy.hit"), "enemy.hit: no live enemy left in level 3" + kWhy);
  EXPECT_EQ(Event("enemy.attack"), "enemy.attack: no live enemy left in level 3" + kWhy);
  EXPECT_TRUE(Traced("audio.play").empty());  // a defeat is not a weapon hit
}

TEST_F(WorldHooksTest, KillAllDefeatsEveryLiveEnemyInTurnAndSkipsHiddenOnes) {
  // Hiding takes an enemy off the field without killing it, so kill-all goes from 1 straight to
  // 10.
  engine.Find("Level3.Enemy2")->Hide();
  EXPECT_EQ(Event("enemy.kill-all"), "");
  EXPECT_EQ(log, (Log{"Level3.Enemy1 death", "Level3.Enemy10 death"}));
  EXPECT_FALSE(EnemyNamed("Level3.Enemy2").IsDead());
}

TEST_F(WorldHooksTest, AKilledEnemyThatIsBeingRemovedIsNotFoundAgain) {
  // Two ways of being gone are set up: Enemy1 is dead, and Enemy2 is alive but already handed over
  // for destruction. Clearing the log then leaves only the event's own kill, which must be
  // Enemy10.
  EnemyNamed("Level3.Enemy1").Kill();
  engine.Destroy(*engine.Find("Level3.Enemy2"));
  log.clear();
  EXPECT_EQ(Event("enemy.kill"), "");
  EXPECT_EQ(log, (Log{"Level3.Enemy10 death"}));
}

TEST_F(WorldHooksTest, WeaponHitsSoundAndHurtButNeverDefeat) {
  // All five hits go to Enemy1, because it stays alive and so remains the lowest number. Its
  // health stays above 0, Enemy2 keeps its 30, and each hit plays one sound.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Event("enemy.hit"), "");
  MeleeCharacter& first = EnemyNamed("Level3.Enemy1");
  EXPECT_FALSE(first.IsDead());
  EXPECT_GT(first.Health(), 0);
  EXPECT_EQ(EnemyNamed("Level3.Enemy2").Health(), 30);
  EXPECT_EQ(Traced("audio.play").size(), 5u);
  EXPECT_EQ(Traced("audio.play").front(), "audio.play MeleeController.hitAudio hit");
  EXPECT_TRUE(log.empty());
}

TEST_F(WorldHooksTest, AnEnemyAttackReachesItsAttackListener) {
  EXPECT_EQ(Event("enemy.attack"), "");
  EXPECT_EQ(log, (Log{"Level3.Enemy1 attack"}));
  EXPECT_EQ(player->Health(), 100);  // the attack deals no damage
}

TEST_F(WorldHooksTest, PlayerHitsLowerHealthAndTheLastOneKills) {
  EXPECT_EQ(hooks.health(), std::optional<double>(100));
  // Without an argument the damage is 10: 100 falls to 90, then 2.5 more leaves 87.5. The 500
  // stops at 0 instead of going negative, and that hit logs both "player hit" and "player death".
  EXPECT_EQ(Event("player.hit"), "");
  EXPECT_EQ(hooks.health(), std::optional<double>(90));
  EXPECT_EQ(Event("player.hit", "2.5"), "");
  EXPECT_EQ(hooks.health(), std::optional<double>(87.5));
  EXPECT_EQ(Event("player.hit", "500"), "");
  EXPECT_EQ(hooks.health(), std::optional<double>(0));
  EXPECT_EQ(log, (Log{"player hit", "player hit", "player hit", "player death"}));
  EXPECT_EQ(Event("player.die"), "");  // already dead: nothing more happens
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(WorldHooksTest, PlayerDieIsLethal) {
  EXPECT_EQ(Event("player.die"), "");
  EXPECT_EQ(hooks.health(), std::optional<double>(0));
  // Dying by event goes through the same listeners as a lethal hit, the hit first and the death
  // after it.
  EXPECT_EQ(log, (Log{"player hit", "player death"}));
}

TEST_F(WorldHooksTest, PlayerActionsReachTheController) {
  for (const char* e : {"player.weak-attack", "player.strong-attack", "player.block",
                        "sword.toggle", "sword.toggle"})
    EXPECT_EQ(Event(e), "");
  // Drawing and sheathing share one listener, so two toggles log "sword" twice. No frame is run:
  // the controller is reached inside the event call.
  EXPECT_EQ(log, (Log{"weak", "strong", "block", "sword", "sword"}));
}

TEST_F(WorldHooksTest, AFallDropsThePlayerIntoTheGroundVolumeNextFrame) {
  EXPECT_EQ(Event("player.fall"), "");
  // The event itself logs nothing; the volume reports the player only once a frame has run.
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_TRUE(Heard("ground.enter Game_Controller.player")) << ::testing::PrintToString(log);
}

TEST_F(WorldHooksTest, GotoMovesThePlayerToTheObject) {
  EXPECT_EQ(Event("player.goto", "Marker"), "");
  // The position is read without running a frame, so the move must be complete when the event
  // returns.
  engine::Vec3 at = player->Object().Position();
  EXPECT_FLOAT_EQ(at.x, 5);
  EXPECT_FLOAT_EQ(at.z, 7);
}

TEST_F(WorldHooksTest, ArenaEnterAndExitMoveTheZoneDetectorInAndOut) {
  EXPECT_EQ(Event("arena.enter"), "");
  Frames(1);
  // The entry has to come from the detector, which sits two units ahead of the body, so moving
  // only the body into the zone would not be enough.
  EXPECT_TRUE(Heard("checker.enter Level3.Arena")) << ::testing::PrintToString(log);
  log.clear();
  EXPECT_EQ(Event("arena.exit"), "");
  Frames(1);
  EXPECT_TRUE(Heard("checker.exit Level3.Arena")) << ::testing::PrintToString(log);
  log.clear();
  // The second exit must not move the player again, so the position is compared exactly, and the
  // extra frame shows that no volume was entered or left.
  engine::Vec3 outside = player->Object().Position();
  EXPECT_EQ(Event("arena.exit"), "");  // already outside: the player stays put
  EXPECT_EQ(player->Object().Position(), outside);
  Frames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(WorldHooksTest, ALevelWithoutItsArenaOrEnemiesCannotServe) {
  // The level number is looked up at each event, so changing it takes effect without a restart. No
  // Level2.Arena was ever created, and Level2.Enemy1 sits under a hidden parent; both count as
  // missing.
  game::_PlayerPrefs::SetCurrentLevelNumber(2);  // its content is hidden
  EXPECT_EQ(Event("arena.enter"), "arena.enter: no active arena zone Level2.Arena in level 2");
  EXPECT_EQ(Event("enemy.kill"), "enemy.kill: no live enemy left in level 2" + kWhy);
  // Level 0 gets an answer of its own instead of the one about having no live enemy left.
  game::_PlayerPrefs::SetCurrentLevelNumber(0);
  EXPECT_EQ(Event("enemy.kill"), "enemy.kill: no level is being played (levelConditions is 0)");
}

TEST_F(WorldHooksTest, WithoutAPlayerThereIsNoHealthAndNoPlayerEvent) {
  // A hidden player already counts as absent for events. Health is checked only after the object
  // is destroyed, and from then on `player` must not be used.
  player->Object().Hide();
  EXPECT_EQ(Event("player.hit"),
            "player.hit: no active player Game_Controller.player in the scene");
  engine.DestroyNow(player->Object());
  EXPECT_EQ(hooks.health(), std::nullopt);
}

// Uses the plain engine fixture, because the one above would start the gameplay scene.
class OutsideGameplayTest : public engine::testing::EngineTest {};

TEST_F(OutsideGameplayTest, EventsNeedTheGameplayScene) {
  RunnerHooks hooks;
  InstallWorldHooks(hooks);
  // The object has the player's name but no MeleeCharacter, and the scene is called Test. The
  // event is therefore refused because of the scene, before any search for a level or an enemy.
  StartWith([](Scene& s) { s.Create(game::kPlayerObjectName); });
  EXPECT_EQ(hooks.event("enemy.kill", std::nullopt),
            "enemy.kill: not in the gameplay scene 2_Gameplay (the active scene is Test)");
  EXPECT_EQ(hooks.health(), std::nullopt);  // no character on it
}

}  // namespace
}  // namespace app
