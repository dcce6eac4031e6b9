// The world events of the level scripts and the horse: a drag on the look touch pad, the player
// touching the level-6 key, and the horse controller's mount and dismount moments. Every other
// event goes on to the world events installed before.

#include <string>
#include <string_view>

#include "app/hooks_gameplay.h"
#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "game/core/GameplayNames.h"
#include "platform/HorseController.h"
#include "platform/MeleeTouchPad.h"

namespace app {

namespace {

// A drag of this many pixels across the pad: a plain, short look to the side.
constexpr float kDragPixels = 40.0f;
constexpr std::string_view kKey = game::kKeyObjectName;

template <class T>
T* FirstActive() {
  T* found = nullptr;
  engine::Engine::Current().ForEachObject([&](engine::SceneObject& o) {
    if (found || !o.IsActive()) return;
    if (T* t = o.Get<T>(); t && t->Enabled()) found = t;
  });
  return found;
}

std::string DragTouchPad() {
  platform::MeleeTouchPad* pad = FirstActive<platform::MeleeTouchPad>();
  if (!pad) return "the look touch pad is not on screen";
  pad->Drag(engine::Vec2(kDragPixels, 0.0f));
  return {};
}

std::string TouchKey() {
  engine::Engine& e = engine::Engine::Current();
  engine::SceneObject* key = e.FindActive(kKey);
  if (!key) return "no key lies in this level (not placed yet, or already taken)";
  engine::SceneObject* player = e.FindActive(kPlayer);
  if (!player) return "no active player " + std::string(kPlayer) + " in the scene";
  // The player walks onto the key, body first; the bump is a contact of the next frame.
  auto* body = player->Get<engine::Collider>();
  auto* keyBox = key->Get<engine::Collider>();
  engine::Vec3 at = keyBox ? (keyBox->WorldMin() + keyBox->WorldMax()) * 0.5f : key->Position();
  engine::Vec3 from = body ? (body->WorldMin() + body->WorldMax()) * 0.5f : player->Position();
  player->SetPosition(player->Position() + at - from);
  return {};
}

std::string HorseMoment(const std::string& name) {
  platform::HorseController* horse = FirstActive<platform::HorseController>();
  if (!horse) return "there is no horse in this level";
  std::string why;
  if (name == "horse.start-mount") {
    why = horse->StartMount();
  } else if (name == "horse.end-mount") {
    why = horse->EndMount();
  } else if (name == "horse.start-dismount") {
    why = horse->StartDismount();
  } else if (name == "horse.end-dismount") {
    why = horse->EndDismount();
  } else if (name == "horse.mount") {
    why = horse->StartMount();
    if (why.empty()) why = horse->EndMount();
  } else {
    why = horse->StartDismount();
    if (why.empty()) why = horse->EndDismount();
  }
  return why;
}

bool IsHorseMoment(const std::string& name) {
  return name == "horse.start-mount" || name == "horse.end-mount" ||
         name == "horse.start-dismount" || name == "horse.end-dismount" || name == "horse.mount" ||
         name == "horse.dismount";
}

}  // namespace

void InstallLevelEventHooks(RunnerHooks& hooks) {
  auto world = hooks.event;
  hooks.event = [world](const std::string& name,
                        const std::optional<std::string>& arg) -> std::string {
    bool ours = name == "player.drag" || name == "key.touch" || IsHorseMoment(name);
    if (!ours) return world ? world(name, arg) : "unknown event \"" + name + "\"";
    if (arg) return name + " takes no argument";
    std::string why = WhyNotInGameplay();
    if (why.empty()) {
      if (name == "player.drag") {
        why = DragTouchPad();
      } else if (name == "key.touch") {
        why = TouchKey();
      } else {
        why = HorseMoment(name);
      }
    }
    return why.empty() ? why : name + ": " + why;
  };
}

}  // namespace app
