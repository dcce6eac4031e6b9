// The world events of the scenario language in the gameplay scene (`event enemy.kill`,
// `event player.hit 25`, `event arena.enter` ...) and `expect health`. Objects are found by their
// scene-data names: the player "Game_Controller.player", the enemies "Level<L>.Enemy<k>", the arena
// zones "Level<L>.Arena", the ground volume "GroundChecker". An event the scene cannot serve says
// why, and the run stops with status 2.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/hooks_gameplay.h"
#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "scenes/level_names.h"

namespace app {

namespace {

using engine::SceneObject;
using platform::MeleeCharacter;
using Arg = std::optional<std::string>;

constexpr std::string_view kGround = "GroundChecker";
constexpr float kPlayerHitDamage = 10;
// `enemy.hit` deals at most this much and never the enemy's last point of health.
constexpr float kEnemyHitDamage = 10;
// How far outside an arena zone `arena.exit` leaves the player's zone detector.
constexpr float kExitMargin = 1;

// What an event works on: the engine, the current level and the player, once each is known.
struct World {
  engine::Engine* engine = nullptr;
  int level = 0;
  SceneObject* player = nullptr;
};

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string LevelText(int level) { return "level " + std::to_string(level); }

// The gameplay scene with a level in play, or why not.
std::string Enter(World& w) {
  if (std::string why = WhyNotInGameplay(); !why.empty()) return why;
  w.engine = &engine::Engine::Current();
  w.level = game::_PlayerPrefs::GetCurrentLevelNumber();
  if (w.level < 1)
    return "no level is being played (levelConditions is " + std::to_string(w.level) + ")";
  return {};
}

std::string NeedPlayer(World& w) {
  w.player = w.engine->FindActive(kPlayer);
  if (!w.player) return "no active player " + std::string(kPlayer) + " in the scene";
  return {};
}

MeleeCharacter* PlayerCharacter(const World& w) { return w.player->Get<MeleeCharacter>(); }

// The enemy number k of an object named "Level<L>.Enemy<k>", or 0.
int EnemyNumber(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
  std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 6 || digits.front() == '0') return 0;
  int k = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return k;
}

// The undefeated, active enemies of the current level, lowest number first.
std::vector<engine::Ref<MeleeCharacter>> LiveEnemies(const World& w) {
  std::string prefix = scenes::EnemyPrefix(w.level);
  std::vector<std::pair<int, engine::Ref<MeleeCharacter>>> found;
  w.engine->ForEachObject([&](SceneObject& o) {
    if (!o.IsActive() || o.IsDestructionPending()) return;
    int k = EnemyNumber(o.Name(), prefix);
    if (k == 0) return;
    MeleeCharacter* c = o.Get<MeleeCharacter>();
    if (c && !c->IsDead()) found.emplace_back(k, engine::Ref<MeleeCharacter>(*c));
  });
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Ref<MeleeCharacter>> out;
  for (auto& [k, ref] : found) out.push_back(std::move(ref));
  return out;
}

std::string NoLiveEnemy(const World& w) {
  return "no live enemy left in " + LevelText(w.level) +
         " (every enemy is defeated or not on the field)";
}

// The first collider of `o`'s subtree that is a trigger volume, not counting `o` itself.
engine::Collider* ChildTrigger(const SceneObject& o) {
  for (const auto& child : o.Children()) {
    if (!child->IsActive()) continue;
    if (auto* c = child->Get<engine::Collider>(); c && c->isTrigger && c->Enabled()) return c;
    if (engine::Collider* c = ChildTrigger(*child)) return c;
  }
  return nullptr;
}

engine::Vec3 Middle(const engine::Collider& c) { return (c.WorldMin() + c.WorldMax()) * 0.5f; }

// Moves the player so that the middle of `part` (one of the player's colliders) lies at `at`.
void MovePlayer(const World& w, const engine::Collider& part, engine::Vec3 at) {
  w.player->SetPosition(w.player->Position() + at - Middle(part));
}

// ---- The events ------------------------------------------------------------------------------

std::string EnemyKill(World& w) {
  std::vector<engine::Ref<MeleeCharacter>> live = LiveEnemies(w);
  if (live.empty()) return NoLiveEnemy(w);
  live.front()->Kill();
  return {};
}

std::string EnemyKillAll(World& w) {
  std::vector<engine::Ref<MeleeCharacter>> live = LiveEnemies(w);
  if (live.empty()) return NoLiveEnemy(w);
  // One after the other; a death notification may already have removed a later one.
  for (const auto& enemy : live) {
    if (MeleeCharacter* c = enemy.get()) c->Kill();
  }
  return {};
}

std::string EnemyHit(World& w) {
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  auto* weapon = w.player->Get<platform::MeleeController>();
  if (!weapon) return "the player " + std::string(kPlayer) + " has no melee controller";
  std::vector<engine::Ref<MeleeCharacter>> live = LiveEnemies(w);
  if (live.empty()) return NoLiveEnemy(w);
  MeleeCharacter& enemy = *live.front();
  float damage = std::clamp(enemy.Health() - 1.0f, 0.0f, kEnemyHitDamage);
  weapon->HitWith(enemy, damage);
  return {};
}

std::string EnemyAttack(World& w) {
  std::vector<engine::Ref<MeleeCharacter>> live = LiveEnemies(w);
  if (live.empty()) return NoLiveEnemy(w);
  SceneObject& enemy = live.front()->Object();
  auto* ai = enemy.Get<platform::MeleeEnemyAI>();
  if (!ai) return enemy.Name() + " has no enemy AI to attack with";
  ai->LaunchAttack();
  return {};
}

// A damage amount given to `player.hit`: a finite number of at least 0.
std::optional<float> ParseDamage(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = engine::ReadDecimal(text.data(), end, value);
  if (ec != std::errc() || stop != end || !std::isfinite(value) || value < 0) return std::nullopt;
  return static_cast<float>(std::min(value, 1e30));
}

std::string PlayerHit(World& w, const Arg& arg) {
  float damage = kPlayerHitDamage;
  if (arg) {
    std::optional<float> parsed = ParseDamage(*arg);
    if (!parsed) return "the damage must be a number of at least 0, not " + Quote(*arg);
    damage = *parsed;
  }
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  MeleeCharacter* c = PlayerCharacter(w);
  if (!c) return "the player " + std::string(kPlayer) + " has no character";
  c->TakeDamage(damage);
  return {};
}

std::string PlayerDie(World& w) {
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  MeleeCharacter* c = PlayerCharacter(w);
  if (!c) return "the player " + std::string(kPlayer) + " has no character";
  c->Kill();
  return {};
}

std::string PlayerFall(World& w) {
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  SceneObject* ground = w.engine->FindActive(kGround);
  auto* volume = ground ? ground->Get<engine::Collider>() : nullptr;
  if (!volume || !volume->InWorld()) return "no active ground volume " + std::string(kGround);
  auto* body = w.player->Get<engine::Collider>();
  if (!body) return "the player " + std::string(kPlayer) + " has no body collider";
  MovePlayer(w, *body, Middle(*volume));
  return {};
}

std::string PlayerAction(World& w, void (platform::MeleeController::*action)()) {
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  auto* controller = w.player->Get<platform::MeleeController>();
  if (!controller) return "the player " + std::string(kPlayer) + " has no melee controller";
  (controller->*action)();
  return {};
}

std::string PlayerGoto(World& w, const Arg& arg) {
  if (!arg) return "the name of an object to go to is missing";
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  SceneObject* target = w.engine->Find(*arg);
  if (!target) return "no object named " + Quote(*arg);
  w.player->SetPosition(target->Position());
  return {};
}

// The arena zone of the current level and the player's zone detector (the trigger volume on a
// child of the player, else the player's body).
std::string ArenaParts(World& w, engine::Collider*& zone, engine::Collider*& detector) {
  if (std::string why = NeedPlayer(w); !why.empty()) return why;
  std::string name = scenes::ArenaName(w.level);
  SceneObject* arena = w.engine->FindActive(name);
  zone = arena ? arena->Get<engine::Collider>() : nullptr;
  if (!zone || !zone->InWorld())
    return "no active arena zone " + name + " in " + LevelText(w.level);
  detector = ChildTrigger(*w.player);
  if (!detector) detector = w.player->Get<engine::Collider>();
  if (!detector) return "the player " + std::string(kPlayer) + " has no collider";
  return {};
}

std::string ArenaEnter(World& w) {
  engine::Collider *zone = nullptr, *detector = nullptr;
  if (std::string why = ArenaParts(w, zone, detector); !why.empty()) return why;
  MovePlayer(w, *detector, Middle(*zone));
  return {};
}

std::string ArenaExit(World& w) {
  engine::Collider *zone = nullptr, *detector = nullptr;
  if (std::string why = ArenaParts(w, zone, detector); !why.empty()) return why;
  if (!detector->Touches(*zone)) return {};  // already outside: nothing to walk out of
  // Step out sideways, past the zone's edge, at the same height.
  engine::Vec3 at = Middle(*detector);
  float half = (detector->WorldMax().x - detector->WorldMin().x) * 0.5f;
  at.x = zone->WorldMax().x + half + kExitMargin;
  MovePlayer(w, *detector, at);
  return {};
}

struct EventEntry {
  std::string_view name;
  bool takesArgument;
  std::string (*act)(World&, const Arg&);
};

template <void (platform::MeleeController::*Action)()>
std::string Act(World& w, const Arg&) {
  return PlayerAction(w, Action);
}

using platform::MeleeController;
constexpr EventEntry kEvents[] = {
    {"enemy.kill", false, [](World& w, const Arg&) { return EnemyKill(w); }},
    {"enemy.kill-all", false, [](World& w, const Arg&) { return EnemyKillAll(w); }},
    {"enemy.hit", false, [](World& w, const Arg&) { return EnemyHit(w); }},
    {"enemy.attack", false, [](World& w, const Arg&) { return EnemyAttack(w); }},
    {"player.hit", true, PlayerHit},
    {"player.die", false, [](World& w, const Arg&) { return PlayerDie(w); }},
    {"player.fall", false, [](World& w, const Arg&) { return PlayerFall(w); }},
    {"player.weak-attack", false, Act<&MeleeController::WeakAttack>},
    {"player.strong-attack", false, Act<&MeleeController::StrongAttack>},
    {"player.block", false, Act<&MeleeController::Block>},
    {"player.goto", true, PlayerGoto},
    {"arena.enter", false, [](World& w, const Arg&) { return ArenaEnter(w); }},
    {"arena.exit", false, [](World& w, const Arg&) { return ArenaExit(w); }},
    {"sword.toggle", false, Act<&MeleeController::ToggleSword>},
};

std::string WorldEvent(const std::string& name, const Arg& arg) {
  const EventEntry* entry = nullptr;
  for (const EventEntry& e : kEvents) {
    if (e.name == name) entry = &e;
  }
  if (!entry) return "unknown event " + Quote(name);
  if (arg && !entry->takesArgument) return name + " takes no argument";
  World w;
  std::string why = Enter(w);
  if (why.empty()) why = entry->act(w, arg);
  return why.empty() ? why : name + ": " + why;
}

// The demo's narration asks every frame: the player's character is looked up by name once and
// followed by its handle until it is gone (a scene load, another engine).
std::optional<double> PlayerHealth() {
  static engine::Engine* seenIn = nullptr;
  static engine::Ref<MeleeCharacter> seen;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return std::nullopt;
  MeleeCharacter* c = seenIn == e ? seen.get() : nullptr;
  if (!c) {
    SceneObject* player = e->Find(kPlayer);
    c = player ? player->Get<MeleeCharacter>() : nullptr;
    seenIn = e;
    seen.Reset(c);
  }
  if (!c) return std::nullopt;
  return c->Health();
}

}  // namespace

void InstallWorldHooks(RunnerHooks& hooks) {
  hooks.event = WorldEvent;
  hooks.health = PlayerHealth;
}

}  // namespace app
