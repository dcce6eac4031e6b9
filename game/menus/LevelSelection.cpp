#include "game/menus/LevelSelection.h"

#include "engine/engine.h"
#include "game/audio/BgSoundController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/_PlayerPrefs.h"
#include "game/menus/MenuControls.h"
#include "game/services/Analytics.h"

namespace game {

void LevelSelection::Publish(engine::Operations& ops) {
  ops.Add("BtnLevel", &LevelSelection::BtnLevel);
  ops.Add("BtnStart", &LevelSelection::BtnStart);
  ops.Add("BtnBack", &LevelSelection::BtnBack);
}

void LevelSelection::OnFirstActivation() {
  GameManager& state = GameManager::Instance();
  engine::Time::SetScale(1);
  if (state.isSound) engine::Audio::SetPaused(false);
  if (engine::AudioSource* music = BgSoundController::FindMusic()) {
    music->ignorePause = true;
    music->volume = state.isMusic ? 1.0f : 0.0f;
  }
  CheckLevelAtStart();
  engine::Platform::SetScreenSleepTimeout(engine::Platform::kNeverSleep);
}

void LevelSelection::CheckLevelAtStart() {
  if (_PlayerPrefs::GetLevelNumber() == 0) _PlayerPrefs::SetLevelNumber(1);
  if (_PlayerPrefs::GetCurrentLevelNumber() == 0) _PlayerPrefs::SetCurrentLevelNumber(1);
  // The stored value is read again before each step.
  for (size_t i = 0; i < locks.size() && static_cast<long long>(i) < _PlayerPrefs::GetLevelNumber();
       ++i) {
    if (locks[i]) locks[i]->Hide();
  }
  levelNum = _PlayerPrefs::GetCurrentLevelNumber();
  Highlight(levelNum);
}

// Every outline off, then the one of level `num` on; a number without an outline shows none.
void LevelSelection::Highlight(int num) {
  for (auto& outline : outlines) {
    if (outline) outline->Hide();
  }
  if (num >= 1 && static_cast<size_t>(num) <= outlines.size() && outlines[num - 1]) {
    outlines[num - 1]->Show();
  }
}

void LevelSelection::BtnLevel(int num) {
  if (battle) battle->Play();
  levelNum = num;
  Highlight(num);
}

void LevelSelection::BtnStart(int num) {
  levelNum = num;
  if (_PlayerPrefs::GetLevelNumber() < num) return;  // locked: no sound, nothing changes
  // A number that names no level card is refused the same way: the gameplay scene indexes its
  // per-level data by it.
  if (num < 1 || static_cast<size_t>(num) > locks.size()) return;
  if (battle) battle->Play();
  _PlayerPrefs::SetCurrentLevelNumber(levelNum);
  if (loading) loading->Show();
  StartRoutine(LoadLevel());
}

engine::Routine LevelSelection::LoadLevel() {
  co_await engine::WaitSeconds(2);
  bar = engine::Scenes::LoadAsync(kGameplayScene);
  isOk = true;
}

void LevelSelection::BtnBack() {
  if (click) click->Play();
  bar = engine::Scenes::LoadAsync(kMainMenuScene);
  isOk = true;
}

void LevelSelection::OnFrame() {
  if (isOk && bar) menu::ShowLoadProgress(filling, *bar);
}

void LevelSelection::OnQuit() { Analytics::LogEvent(events::kLevelsSelectionQuitGame, 1); }

}  // namespace game
