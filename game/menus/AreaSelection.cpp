#include "game/menus/AreaSelection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/audio/BgSoundController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/Visibility.h"
#include "game/core/_PlayerPrefs.h"
#include "game/menus/MenuControls.h"

namespace game {

namespace {

using menu::PlaySound;

// The stored music volume. While no screen has stored one (the key would read 0.0 and silence
// the music for no reason) the music switch decides, as on the other screens.
float MusicVolume() {
  bool musicOn = GameManager::Instance().isMusic;
  if (!engine::Engine::Current().Prefs().HasKey("Volume")) return musicOn ? 1.0f : 0.0f;
  float stored = _PlayerPrefs::GetMusicVolume();
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : (musicOn ? 1.0f : 0.0f);
}

}  // namespace

void AreaSelection::Publish(engine::Operations& ops) {
  ops.Add("BtnArea", &AreaSelection::BtnArea);
  ops.Add("BtnStart", &AreaSelection::BtnStart);
  ops.Add("BtnBack", &AreaSelection::BtnBack);
}

void AreaSelection::OnFirstActivation() {
  engine::Time::SetScale(1);
  if (GameManager::Instance().isSound) engine::Audio::SetPaused(false);
  // The music keeps playing from the previous scene; it is not started here.
  if (engine::AudioSource* music = BgSoundController::FindMusic()) {
    music->ignorePause = true;
    music->volume = MusicVolume();
  }
  CheckAreaAtStart();
  engine::Platform::SetScreenSleepTimeout(engine::Platform::kNeverSleep);
}

void AreaSelection::CheckAreaAtStart() {
  // Only never-written values are stored; anything else stays as the player's store holds it,
  // and the steps below keep within the lists whatever it is.
  if (_PlayerPrefs::GetAreaNumber() == 0) _PlayerPrefs::SetAreaNumber(1);
  if (_PlayerPrefs::GetCurrentAreaNumber() == 0) _PlayerPrefs::SetCurrentAreaNumber(1);

  for (int i = 0; i < _PlayerPrefs::GetAreaNumber() && i < static_cast<int>(locks.size()); ++i) {
    SetShown(locks[static_cast<size_t>(i)], false);
  }
  areaNum = _PlayerPrefs::GetCurrentAreaNumber();
  ShowOnlyOutline(areaNum);
}

void AreaSelection::BtnArea(int num) {
  // A number that no card of this screen carries selects nothing.
  if (num < 1 || num > static_cast<int>(outlines.size())) return;
  PlaySound(tap);
  areaNum = num;
  ShowOnlyOutline(num);
}

void AreaSelection::BtnStart() {
  if (areaNum > _PlayerPrefs::GetAreaNumber()) return;  // locked: not even a click
  // A remembered number that no card of this screen carries is refused the same way.
  if (areaNum < 1 || areaNum > static_cast<int>(outlines.size())) return;
  PlaySound(click);
  GameManager& state = GameManager::Instance();
  // The area the carousel centred last is what the next visit remembers.
  _PlayerPrefs::SetCurrentAreaNumber(state.Area);
  state.Area = areaNum;
  SetShown(loading, true);
  bar = engine::Scenes::LoadAsync(kAreaLevelSelectionScene);
  isOk = true;
}

void AreaSelection::BtnBack() {
  PlaySound(click);
  bar = engine::Scenes::LoadAsync(kSwordSelectionScene);
  isOk = true;
}

void AreaSelection::OnFrame() {
  if (isOk && bar) menu::ShowLoadProgress(filling, *bar);
}

// Every outline off, then the one of `num` on (a number without an outline lights none).
void AreaSelection::ShowOnlyOutline(int num) {
  for (auto& outline : outlines) SetShown(outline, false);
  if (num >= 1 && num <= static_cast<int>(outlines.size())) {
    SetShown(outlines[static_cast<size_t>(num - 1)], true);
  }
}

}  // namespace game
