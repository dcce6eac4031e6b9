#include "app/level_bot.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "platform/Facing.h"
#include "platform/HorseController.h"
#include "platform/LiveClock.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MoveInput.h"
#include "scenes/gameplay_builder.h"
#include "scenes/level_ground.h"

namespace app {

namespace {

using engine::SceneObject;
using engine::Vec3;
using platform::Facing;

constexpr const char* kPlayer = game::kPlayerObjectName;
constexpr const char* kHorse = "Game_Controller.horse";
constexpr const char* kCamera = "HorseControllerHandler.mainCamera";
constexpr const char* kKey = game::kKeyObjectName;
constexpr int kTrainingHints = 5;

// The ground every level shares, as the scene lays it: the start area, the path, the arena floor
// (x across, z ahead), and the edge margin the bot keeps.
struct Area {
  float minX, maxX, minZ, maxZ;
};
constexpr Area AreaOf(const scenes::GroundSlab& s) { return {s.min.x, s.max.x, s.min.z, s.max.z}; }
constexpr Area kAreas[] = {AreaOf(scenes::kGround[0]), AreaOf(scenes::kGround[1]),
                           AreaOf(scenes::kGround[2])};
using scenes::kTrainingStartRight;
constexpr float kMargin = 1.2f;

// How the bot fights.
constexpr float kCloseIn = 1.45f;      // it steps up to this distance
constexpr float kSwingReach = 1.9f;    // and swings from within this
constexpr float kFacingSlack = 30.0f;  // degrees off the enemy it still swings at
constexpr float kThreatReach = 2.4f;   // a wind-up this near is a threat
constexpr double kGuardLead = 0.12;    // the guard goes up this long before a blow lands
// The level-by-level plan: where a rider gets down, before the fight.
constexpr Vec3 kDismount{0.0f, 0.0f, 27.0f};
constexpr Vec3 kLevel6Dismount{0.0f, 0.0f, 4.0f};
constexpr Vec3 kTrainingSpot{0.0f, 0.0f, 12.0f};

using platform::MeleeController;

bool Shows(const engine::Ref<SceneObject>& o) { return o && o->IsActive(); }

}  // namespace

LevelBot::LevelBot(engine::Engine& engine, int level)
    : engine_(engine), level_(level), origin_(scenes::LevelOrigin(level)) {
  player_ = engine::Ref<SceneObject>(engine_.FindActive(kPlayer));
  horse_ = engine::Ref<SceneObject>(engine_.FindActive(kHorse));
  camera_ = engine::Ref<SceneObject>(engine_.FindActive(kCamera));
  // What the training level shows, looked up once: its hints, the marker and the opponents.
  if (level_ == 1) {
    for (int i = 0; i < kTrainingHints; ++i) {
      hints_.emplace_back(engine_.Find("L1Script.tags[" + std::to_string(i) + "]"));
    }
    marker_ = engine::Ref<SceneObject>(engine_.Find("Level1.Collider1.Marker"));
    overlay_ = engine::Ref<SceneObject>(engine_.Find("GamePlayScript.zeroAlpha"));
    opponents_ = engine::Ref<SceneObject>(engine_.Find("L1Script.trainingObjects"));
  }
}

void LevelBot::Press(const std::string& key) { engine_.Input().PressKey(key); }

void LevelBot::Guard(bool up) {
  if (up == guardUp_) return;
  guardUp_ = up;
  if (up) {
    engine_.Input().HoldKey(MeleeController::kBlockKey);
  } else {
    engine_.Input().ReleaseKey(MeleeController::kBlockKey);
  }
}

void LevelBot::Release() {
  platform::MoveInput::Set(engine::Vec2(0.0f));
  Guard(false);
}

std::vector<std::string> LevelBot::News() {
  std::vector<std::string> out;
  out.swap(news_);
  return out;
}

int LevelBot::Region(Vec3 local) const {
  if (local.z < kAreas[0].maxZ) return 0;
  if (local.z < kAreas[1].maxZ) return 1;
  return 2;
}

Vec3 LevelBot::Clamp(Vec3 local, int region) const {
  Area a = kAreas[region];
  if (level_ == 1 && region == 0) a.maxX = kTrainingStartRight;
  float marginX = std::min(kMargin, (a.maxX - a.minX) * 0.25f);
  local.x = std::clamp(local.x, a.minX + marginX, a.maxX - marginX);
  local.z = std::clamp(local.z, a.minZ + (region == 0 ? kMargin : 0.0f),
                       a.maxZ - (region == 2 ? kMargin : 0.0f));
  return local;
}

// The next point on the way from `from` to `goal` (both relative to the level's start): the
// goal itself within one area, else the middle of the way into the next area.
Vec3 LevelBot::Waypoint(Vec3 from, Vec3 goal) const {
  int here = Region(from), there = Region(goal);
  if (here == there) return Clamp(goal, there);
  // Onto the path only from straight in front of it: first to its mouth, then in.
  constexpr float kInLine = 1.0f, kMouth = 1.5f;
  bool inLine = std::fabs(from.x) <= kInLine;
  if (there > here) {
    float edge = kAreas[here].maxZ;
    if (here == 0 && !inLine) return Vec3(0.0f, 0.0f, std::min(from.z, edge - kMouth));
    return Vec3(0.0f, 0.0f, edge + 1.0f);
  }
  float edge = kAreas[here].minZ;
  if (here == 2 && !inLine) return Vec3(0.0f, 0.0f, std::max(from.z, edge + kMouth));
  return Vec3(0.0f, 0.0f, edge - 1.0f);
}

// The move input that walks the player towards `toWorld` (a direction on the ground), relative
// to the camera's heading, as a player pushes the move pad.
void LevelBot::Steer(Vec3 toWorld, float amount) {
  float heading = 0.0f;
  if (SceneObject* cam = camera_.get()) {
    if (auto* c = cam->Get<platform::MeleeCamera>()) heading = c->Yaw();
  }
  float length = std::sqrt(toWorld.x * toWorld.x + toWorld.z * toWorld.z);
  if (length < 1e-4f || amount <= 0.0f) {
    platform::MoveInput::Set(engine::Vec2(0.0f));
    return;
  }
  Vec3 d = toWorld / length;
  Vec3 forward = Facing::DirectionOf(heading), right = Facing::DirectionOf(heading + 90.0f);
  engine::Vec2 input(d.x * right.x + d.z * right.z, d.x * forward.x + d.z * forward.z);
  platform::MoveInput::Set(input * std::min(amount, 1.0f));
}

void LevelBot::GoTo(Vec3 goalLocal) {
  SceneObject* p = player_.get();
  if (!p) return;
  Vec3 here = Local(p->Position());
  Vec3 next = Waypoint(here, goalLocal);
  Vec3 to = next - here;
  to.y = 0.0f;
  float distance = std::sqrt(to.x * to.x + to.z * to.z);
  // Slows down in the last metre so as not to overshoot.
  Steer(to, distance < 0.05f ? 0.0f : std::min(1.0f, distance + 0.2f));
}

void LevelBot::See() {
  SceneObject* p = player_.get();
  // Enemies that have come on the field since (the training opponents step out late).
  for (platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
    bool known = false;
    for (const Foe& f : foes_) known = known || f.ai.get() == ai;
    if (known) continue;
    Foe foe;
    foe.ai = engine::Ref<platform::MeleeEnemyAI>(*ai);
    foe.name = ai->Object().Name();
    foes_.push_back(foe);
  }
  const double now = platform::LiveClock::Now();
  for (Foe& f : foes_) {
    platform::MeleeEnemyAI* ai = f.ai.get();
    if (ai && ai->Interruptions() > f.interruptions) {
      f.interruptions = ai->Interruptions();
      ++interruptions_;
      news_.push_back("You break " + f.name + "'s wind-up before its blow can fall.");
    }
    auto* c = ai ? ai->Object().Get<platform::MeleeCharacter>() : nullptr;
    if (!f.fallen && (!c || c->IsDead())) {
      f.fallen = true;
      const char* how = lastBlow_ == Blow::Strong ? "a strong blow" : "a weak blow";
      news_.push_back(f.name + " falls to " + std::string(how) + ".");
      ++felled_;
    }
    if (!ai || f.fallen) continue;
    bool winding = ai->CurrentState() == platform::MeleeEnemyAI::State::WindUp;
    if (winding && f.strikeAt < 0) {
      f.strikeAt = now + ai->windUpSeconds;
      // Seen a frame late: the wind-up began in the frame before.
      if (f.ai->CurrentState() == platform::MeleeEnemyAI::State::WindUp) f.strikeAt -= 1.0 / 60;
    }
    if (!winding) f.strikeAt = -1;
  }
  if (auto* c = p ? p->Get<platform::MeleeCharacter>() : nullptr) {
    float health = c->Health();
    if (lastHealth_ >= 0 && health < lastHealth_) {
      // Blows landing in one frame are told apart by the enemies' damage per blow.
      float blow = 0.0f;
      for (const Foe& f : foes_) {
        if (platform::MeleeEnemyAI* ai = f.ai.get()) blow = std::max(blow, ai->damage);
      }
      int blows = blow > 0 ? static_cast<int>(std::lround((lastHealth_ - health) / blow)) : 1;
      hitsTaken_ += std::max(1, blows);
    }
    lastHealth_ = health;
  }
}

LevelBot::Foe* LevelBot::Nearest() {
  SceneObject* p = player_.get();
  Foe* best = nullptr;
  float bestDistance = 1e9f;
  for (Foe& f : foes_) {
    platform::MeleeEnemyAI* ai = f.ai.get();
    if (f.fallen || !ai || !ai->Object().IsActive()) continue;
    float d = Facing::GroundDistance(p->Position(), ai->Object().Position());
    // A blow about to land comes first: that enemy is the one to face.
    if (f.strikeAt >= 0 && d <= kThreatReach) d -= 100.0f;
    if (d < bestDistance) {
      bestDistance = d;
      best = &f;
    }
  }
  return best;
}

// A blow from an enemy near lands within `within` seconds.
bool LevelBot::StrikeDue(double within) const { return StrikesDue(within) > 0; }

int LevelBot::StrikesDue(double within) const {
  SceneObject* p = player_.get();
  const double now = platform::LiveClock::Now();
  int n = 0;
  for (const Foe& f : foes_) {
    platform::MeleeEnemyAI* ai = f.ai.get();
    if (f.fallen || !ai || f.strikeAt < 0) continue;
    if (Facing::GroundDistance(p->Position(), ai->Object().Position()) > kThreatReach) continue;
    if (f.strikeAt - now <= within) ++n;
  }
  return n;
}

int LevelBot::Parries() const {
  SceneObject* p = player_.get();
  auto* melee = p ? p->Get<MeleeController>() : nullptr;
  return melee && parriesAtStart_ >= 0 ? melee->Parries() - parriesAtStart_ : 0;
}

int LevelBot::Rolls() const {
  SceneObject* p = player_.get();
  auto* melee = p ? p->Get<MeleeController>() : nullptr;
  return melee && rollsAtStart_ >= 0 ? melee->Rolls() - rollsAtStart_ : 0;
}

// One frame of the fight against `foe`: close in, face it, break its wind-up when there is time,
// guard against a blow in front, roll away from two, swing when no blow can come first.
void LevelBot::Fight(Foe& foe) {
  SceneObject* p = player_.get();
  auto* melee = p->Get<platform::MeleeController>();
  SceneObject& enemy = foe.ai->Object();
  Vec3 to = enemy.Position() - p->Position();
  to.y = 0.0f;
  float distance = std::sqrt(to.x * to.x + to.z * to.z);
  float facing = p->Euler().y;
  float off = std::fabs(std::remainder(Facing::YawOf(to, facing) - facing, 360.0f));
  const double now = platform::LiveClock::Now();
  const bool busy = melee && (melee->Swinging() || melee->Kicking() || melee->Rolling());

  // Two blows about to land at once: one guard cannot stop both, so it rolls away from them.
  if (!busy && StrikesDue(0.25) >= 2) {
    Guard(false);
    Vec3 away = p->Position() - enemy.Position();
    Vec3 side(away.z, 0.0f, -away.x);
    Vec3 safe = Clamp(Local(p->Position() + side), Region(Local(p->Position())));
    Steer(safe - Local(p->Position()), 1.0f);
    Press(MeleeController::kRollKey);
    return;
  }
  // A wind-up in front with time left: a kick lands first and breaks it.
  const double left = foe.strikeAt >= 0 ? foe.strikeAt - now : -1.0;
  if (!busy && left > MeleeController::kKickImpact + 0.06 && distance <= 1.4f &&
      off <= kFacingSlack && StrikesDue(0.6) <= 1) {
    Guard(false);
    platform::MoveInput::Set(engine::Vec2(0.0f));
    Press(MeleeController::kKickKey);
    lastBlow_ = Blow::Weak;
    return;
  }

  // The guard: up just before a blow lands, while no action is under way.
  Guard(!busy && StrikeDue(kGuardLead));

  Vec3 safe = Clamp(Local(enemy.Position()), Region(Local(enemy.Position())));
  if (distance > kCloseIn) {
    GoTo(safe);
  } else if (off > kFacingSlack * 0.5f && !guardUp_) {
    Steer(to, 0.1f);  // a small step turns the player to face it
  } else {
    platform::MoveInput::Set(engine::Vec2(0.0f));
  }

  if (!melee || busy || guardUp_ || distance > kSwingReach || off > kFacingSlack) return;
  // A strong blow only while no other blow can land before it is over.
  auto* c = enemy.Get<platform::MeleeCharacter>();
  bool strong = c && c->Health() > platform::MeleeController::kWeakSwing.damage &&
                !StrikeDue(platform::MeleeController::kStrongSwing.seconds + 0.1);
  if (!strong && StrikeDue(platform::MeleeController::kWeakSwing.seconds + 0.1)) return;
  Press(strong ? MeleeController::kStrongKey : MeleeController::kWeakKey);
  lastBlow_ = strong ? Blow::Strong : Blow::Weak;
}

void LevelBot::Act() {
  SceneObject* p = player_.get();
  if (!p) return;
  See();
  if (auto* melee = p->Get<MeleeController>()) {
    if (parriesAtStart_ < 0) parriesAtStart_ = melee->Parries();
    if (rollsAtStart_ < 0) rollsAtStart_ = melee->Rolls();
    if (Rolls() > rollsTold_) {
      rollsTold_ = Rolls();
      news_.push_back("You roll clear of two blows at once.");
    }
    parriesTold_ = Parries();
  }
  auto* self = p->Get<platform::MeleeCharacter>();
  const game::GameManager& state = game::GameManager::Instance();
  if (!self || self->IsDead() || state.gameover || state.win) {
    Release();
    return;
  }
  if (waitFrames_ > 0) --waitFrames_;
  Vec3 here = Local(p->Position());

  // The training lessons, each when its hint shows.
  auto hint = [&](size_t i) { return i < hints_.size() && Shows(hints_[i]); };
  if (level_ == 1 && !Shows(opponents_)) {
    Guard(false);
    if (hint(0) || Shows(marker_)) {
      GoTo(kTrainingSpot);
    } else if (hint(1) && waitFrames_ == 0 && !Shows(overlay_)) {
      // A touch gets through only once the one-time hint over the screen has gone.
      platform::MoveInput::Set(engine::Vec2(0.0f));
      using A = engine::InputState::PointerAction;
      engine_.Input().QueuePointer(A::Down, engine::Vec2(960.0f, 360.0f));
      engine_.Input().QueuePointer(A::Move, engine::Vec2(1000.0f, 360.0f));
      engine_.Input().QueuePointer(A::Up);
      news_.push_back("You drag on the look pad; the camera swings round.");
      waitFrames_ = 60;
    } else if (hint(2) && waitFrames_ == 0) {
      Press(MeleeController::kWeakKey);
      waitFrames_ = 60;
    } else if (hint(3) && waitFrames_ == 0) {
      Press(MeleeController::kStrongKey);
      waitFrames_ = 60;
    } else if (hint(4) && waitFrames_ == 0) {
      Press(MeleeController::kBlockKey);
      waitFrames_ = 60;
    } else {
      platform::MoveInput::Set(engine::Vec2(0.0f));
    }
    return;
  }

  // On the horse where there is one, down again before the fight.
  auto* melee = p->Get<platform::MeleeController>();
  SceneObject* horse = horse_.get();
  bool riding = melee && melee->Riding();
  Vec3 dismountAt = level_ == 6 ? kLevel6Dismount : kDismount;
  if (riding && !rode_) news_.push_back("You swing up onto the horse.");
  if (horse && horse->IsActive() && !rode_ && !riding) {
    Guard(false);
    Vec3 at = Local(horse->Position());
    if (Facing::GroundDistance(p->Position(), horse->Position()) <= 2.0f) {
      platform::MoveInput::Set(engine::Vec2(0.0f));
      if (waitFrames_ == 0) {
        Press(MeleeController::kMountKey);
        waitFrames_ = 10;
      }
    } else {
      GoTo(at);
    }
    return;
  }
  if (riding) {
    rode_ = true;
    Guard(false);
    if (Facing::GroundDistance(here, dismountAt) <= 1.0f) {
      platform::MoveInput::Set(engine::Vec2(0.0f));
      if (waitFrames_ == 0) {
        Press(MeleeController::kMountKey);
        waitFrames_ = 10;
        news_.push_back("You get down from the horse.");
      }
    } else {
      GoTo(dismountAt);
    }
    return;
  }

  // The level-6 key, as soon as it lies on the ground: once two enemies are down.
  if (level_ == 6 && !state.KeyCollected && state.Enemy >= 2 && !key_) {
    key_ = engine::Ref<SceneObject>(engine_.FindActive(kKey));
  }
  if (SceneObject* key = key_.get(); key && key->IsActive()) {
    Guard(false);
    Vec3 at = Local(key->Position());
    GoTo(Vec3(at.x, 0.0f, at.z));
    return;
  }
  if (!keyTaken_ && state.KeyCollected) {
    keyTaken_ = true;
    news_.push_back("You pick up the key; the gate ahead swings open.");
  }

  Foe* foe = Nearest();
  if (!foe) {
    Release();
    return;
  }
  Fight(*foe);
}

}  // namespace app
