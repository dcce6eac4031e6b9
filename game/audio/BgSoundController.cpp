#include "game/audio/BgSoundController.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "game/core/SceneNames.h"

namespace game {

engine::Ref<BgSoundController> BgSoundController::instance;

engine::AudioSource* BgSoundController::FindMusic() {
  engine::SceneObject* music = engine::Objects::Find(kMusicObjectName);
  return music ? music->Get<engine::AudioSource>() : nullptr;
}

void BgSoundController::OnFirstActivation() {
  // A stored instance whose object is gone reads as empty, and this one takes over.
  if (instance && instance.get() != this) {
    engine::Objects::Destroy(Object());
    return;
  }
  instance = engine::Ref<BgSoundController>(this);
  engine::Objects::KeepAcrossLoads(Object());
}

}  // namespace game
