#include "game/menus/ModeSelection.h"

#include "engine/engine.h"
#include "game/audio/BgSoundController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/menus/MenuControls.h"

namespace game {

namespace {

constexpr double kLoadDelay = 1.5;  // seconds of scaled time between Play and the load
const engine::Vec3 kChosenScale(1.0f, 1.0f, 1.0f);
const engine::Vec3 kOtherScale(0.9f, 0.9f, 1.0f);

using menu::PlaySound;

}  // namespace

void ModeSelection::Publish(engine::Operations& ops) {
  ops.Add("BtnMode", &ModeSelection::BtnMode);
  ops.Add("BtnStart", &ModeSelection::BtnStart);
  ops.Add("LoadLevel", &ModeSelection::LoadLevel);
  ops.Add("BtnBack", &ModeSelection::BtnBack);
}

void ModeSelection::OnFirstActivation() {
  GameManager& state = GameManager::Instance();
  engine::Time::SetScale(1);
  if (state.isSound) engine::Audio::SetPaused(false);
  engine::AudioSource* music = BgSoundController::FindMusic();
  if (music) music->ignorePause = true;
  levelNum = 0;
  if (music) music->volume = state.isMusic ? 1.0f : 0.0f;
  engine::Platform::SetScreenSleepTimeout(engine::Platform::kNeverSleep);
}

void ModeSelection::BtnMode(int num) {
  // A number that no card of this screen carries chooses nothing.
  if (num < 1 || num > static_cast<int>(modes.size())) return;
  PlaySound(click);
  levelNum = num;
  for (auto& card : modes) {
    if (engine::SceneObject* c = card.get()) c->SetLocalScale(kOtherScale);
  }
  if (engine::SceneObject* chosen = modes[static_cast<size_t>(num - 1)].get()) {
    chosen->SetLocalScale(kChosenScale);
  }
  if (engine::Button* b = play.get()) b->interactable = true;
}

void ModeSelection::BtnStart() {
  // Play stays locked until a card is tapped; a call that gets past it chooses nothing either.
  if (levelNum == 0) return;
  PlaySound(click);
  GameManager::Instance().Mode = levelNum;
  if (engine::SceneObject* l = loading.get()) l->Show();
  CallLater("LoadLevel", kLoadDelay);
}

void ModeSelection::LoadLevel() { bar = engine::Scenes::LoadAsync(kModeLevelSelectionScene); }

void ModeSelection::BtnBack() {
  PlaySound(click);
  engine::Scenes::Load(kMainMenuScene);
}

}  // namespace game
