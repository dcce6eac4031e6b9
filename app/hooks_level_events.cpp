// The world events of the level scripts and the horse: a drag on the look touch pad, the player
// touching the level-6 key, and the horse controller's mount and dismount moments. Every other
// event goes on to the world events installed before.

#include <string>

#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/gameplay/Game_Controller.h"
#include "platform/HorseController.h"
#include "platform/MeleeTouchPad.h"

namespace app {

namespace {

// A drag of this many pixels across the pad: a plain, short look to the side.
constexpr float kDragPixels = 40.0f;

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
  if (!pad) return "player.drag: the look touch pad is not on screen";
  pad->Drag(engine::Vec2(kDragPixels, 0.0f));
  return {};
}

std::string TouchKey() {
  engine::SceneObject* key = engine::Engine::Current().FindActive("L6Script.key");
  if (!key) return "key.touch: no key has been placed in this level";
  game::Game_Controller* setup = game::Game_Controller::Static.get();
  engine::SceneObject* player = setup ? setup->player.get() : nullptr;
  if (!player || !player->IsActive()) return "key.touch: there is no player in this scene";
  // The player walks onto the key; the bump is a contact of the next frame.
  player->SetPosition(key->Position());
  return {};
}

std::string HorseMoment(const std::string& name) {
  platform::HorseController* horse = FirstActive<platform::HorseController>();
  if (!horse) return name + ": there is no horse in this level";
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
  return why.empty() ? why : name + ": " + why;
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
    if (engine::Engine::CurrentOrNull() == nullptr) return name + ": the game is not running";
    if (name == "player.drag") return DragTouchPad();
    if (name == "key.touch") return TouchKey();
    if (IsHorseMoment(name)) return HorseMoment(name);
    if (world) return world(name, arg);
    return "unknown event " + name;
  };
}

}  // namespace app
