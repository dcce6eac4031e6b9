// Runs random short live-world scripts headless, as a player would play them (moves, keys, waits,
// world events, clicks), and checks in every frame what must hold whatever the player does:
//   - every object's position is a finite number;
//   - the player is never inside a solid box;
//   - no character is below the world's floor (the bottom of the ground volume that catches
//     falls) unless the player's fall path began (it reached that volume);
//   - an enemy blow (the player's hit sound) never comes from an enemy more than 1 m above or
//     below the player;
//   - memory stays bounded: the objects in the scenes and the trace lines kept.
// A failure prints the script, the frame and what broke, then aborts.
//
// clang-format off
// fuzz-sources: engine/*.cpp platform/*.cpp game/*/*.cpp scenes/*.cpp app/runner.cpp app/runner_checks.cpp app/runner_touch_checks.cpp app/script.cpp app/key_fold.cpp app/game_hooks.cpp app/hooks_*.cpp app/interrupt.cpp app/level_bot.cpp
// fuzz-libs: libpng libcurl zlib
// Seeds (level 3 walked into the arena and fought; level 7 with jumps, rolls and clicks; level 5
// ridden and fallen from):
// fuzz-seed: AgECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=
// fuzz-seed: BhAgMEBQYHCAkKCwwNDg8AESIzRFVmd4iZqrvM3e7/
// fuzz-seed: BAkJCQkREREhISExMTFBQUFRUVFhYWFxcXGBgYGRkZE=
// clang-format on

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/hooks_gameplay.h"
#include "app/run_front_end.h"
#include "app/runner.h"
#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/trace.h"
#include "platform/MeleeCharacter.h"
#include "platform/SolidBox.h"
#include "scenes/scenes.h"

namespace {

// Bounds that no sound run comes near: the scenes hold a few hundred objects, and a run without
// marks keeps a few thousand trace lines at most.
constexpr size_t kMaxObjects = 20000;
constexpr size_t kMaxTraceLines = 200000;
// How deep a centre may sit inside a box before it counts as inside (the motor lifts feet sunk
// shallowly into a box onto its top, and boxes touch at their faces).
constexpr float kInsideMargin = 0.05f;
constexpr float kBlowHeight = 1.0f;
constexpr float kBelowFloor = 2.0f;

std::string script;

[[noreturn]] void Fail(std::uint64_t frame, const std::string& what) {
  std::fprintf(stderr, "script_run_fuzz: frame %llu: %s\n--- script ---\n%s--------------\n",
               static_cast<unsigned long long>(frame), what.c_str(), script.c_str());
  std::abort();
}

engine::Vec3 Centre(const engine::Bounds& b) { return (b.min + b.max) * 0.5f; }

bool Inside(const engine::Bounds& box, engine::Vec3 p) {
  for (int i = 0; i < 3; ++i) {
    if (p[i] <= box.min[i] + kInsideMargin || p[i] >= box.max[i] - kInsideMargin) return false;
  }
  return true;
}

// Checks the invariants after every frame. Watches only, as a front-end must.
class InvariantChecker : public app::RunFrontEnd {
 public:
  void Attach(engine::Engine&) override {}
  std::string Screenshot(engine::Engine&, const std::string&) override { return {}; }

  void AfterFrame(engine::Engine& engine) override {
    const std::uint64_t frame = engine.GetClock().Frame();
    size_t objects = 0;
    characters_.clear();
    engine.ForEachObject([&](engine::SceneObject& o) {
      ++objects;
      const engine::Vec3 p = o.Position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        Fail(frame, "the position of " + o.Name() + " is not finite");
      }
      if (o.IsActive() && o.Get<platform::MeleeCharacter>()) characters_.push_back(&o);
    });
    if (objects > kMaxObjects) Fail(frame, std::to_string(objects) + " objects");
    if (engine.Log().Lines().size() > kMaxTraceLines) {
      Fail(frame, std::to_string(engine.Log().Lines().size()) + " trace lines kept");
    }

    engine::SceneObject* player = engine.FindActive(app::kPlayer);
    if (!player) {
      floor_.reset();
      fallPath_ = false;
      seenLines_ = engine.Log().Lines().size();
      return;
    }
    const auto& solids = platform::SolidBox::StandingThisFrame();
    engine::SceneObject* ground = engine.FindActive("GroundChecker");
    auto* volume = ground ? ground->Get<engine::Collider>() : nullptr;
    if (!floor_) {
      // The world's floor: the bottom of the volume under the level that catches falls, or
      // without one a little under the lowest ground as it stands when the player appears.
      float lowest = 0.0f;
      for (const auto& b : solids) lowest = std::min(lowest, b.max.y);
      floor_ = volume ? volume->WorldBounds().min.y : lowest - kBelowFloor;
    }
    engine::Vec3 centre = player->Position();
    if (auto* body = player->Get<engine::Collider>()) centre = Centre(body->WorldBounds());
    // The fall path begins where the player reaches the volume that catches falls.
    if (volume && player->Position().y <= volume->WorldBounds().max.y) fallPath_ = true;
    for (const auto& b : solids) {
      if (Inside(b, centre)) Fail(frame, "the player is inside a solid box");
    }
    for (engine::SceneObject* c : characters_) {
      if (c->Position().y < *floor_ && !(c == player && fallPath_)) {
        Fail(frame,
             c->Name() + " is below the world's floor at y " + std::to_string(c->Position().y));
      }
    }
    // The player's hit sound in this frame: some living enemy must be within reach in height.
    const auto& lines = engine.Log().Lines();
    for (size_t i = std::min(seenLines_, lines.size()); i < lines.size(); ++i) {
      if (lines[i].kind != "audio.play" ||
          lines[i].details.find("SoundController.playerHit") == std::string::npos) {
        continue;
      }
      bool near = false;
      for (engine::SceneObject* c : characters_) {
        if (c == player || c->Get<platform::MeleeCharacter>()->IsDead()) continue;
        if (std::fabs(c->Position().y - player->Position().y) <= kBlowHeight) near = true;
      }
      if (!near) Fail(frame, "an enemy blow came from more than 1 m above or below");
    }
    seenLines_ = lines.size();
  }

 private:
  std::vector<engine::SceneObject*> characters_;
  std::optional<float> floor_;
  bool fallPath_ = false;
  size_t seenLines_ = 0;
};

// The input as a script: the first byte picks the level, every further byte one command.
std::string MakeScript(const std::uint8_t* data, size_t size) {
  std::ostringstream s;
  const int level = size > 0 ? 1 + data[0] % 10 : 3;
  s << "world live\npref Policy 1\npref Level 10\ncall MainMenu.BtnPlay\nwait 2\n"
    << "call LevelSelection.BtnStart " << level << "\nwait 3\n";
  static const char* const kKeys[] = {"J", "K", "L", "E", "F", "C", "Space", "LeftShift", "1", "2"};
  static const char* const kEvents[] = {"arena.enter",    "arena.exit",  "horse.mount",
                                        "horse.dismount", "player.fall", "player.block",
                                        "key.touch",      "enemy.hit",   "enemy.kill"};
  static const float kAxis[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  const size_t commands = std::min<size_t>(size, 48);
  for (size_t i = 1; i < commands; ++i) {
    const std::uint8_t b = data[i];
    switch (b % 8) {
      case 0:
      case 1:
        s << "move " << kAxis[(b >> 3) % 5] << " " << kAxis[(b >> 5) % 5] << "\n";
        break;
      case 2:
        s << "key " << kKeys[(b >> 3) % 10] << "\n";
        break;
      case 3: {
        const char* key = kKeys[(b >> 3) % 10];
        s << ((b & 0x80) ? "release " : "hold ") << key << "\n";
        break;
      }
      case 4:
      case 5:
        s << "wait " << 0.1 * (1 + (b >> 3) % 20) << "\n";
        break;
      case 6:
        s << "event " << kEvents[(b >> 3) % 9] << "\n";
        break;
      default:
        s << "click " << 40 * ((b >> 3) % 32) << " " << 360 + 40 * ((b >> 6) - 2) << "\n";
        break;
    }
  }
  s << "wait 2\n";
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  script = MakeScript(data, size);
  static app::RunnerHooks hooks = [] {
    app::RunnerHooks h;
    app::InstallGameHooks(h);
    return h;
  }();
  InvariantChecker checker;
  app::RunOptions options;
  options.buildList = scenes::MakeBuildList;
  options.frontEnd = &checker;
  std::ostringstream errors;
  app::RunScenarioText("fuzz.scenario", script, options, hooks, errors);
  return 0;
}
