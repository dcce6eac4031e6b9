#include "game/menus/MainMenu.h"

#include <string>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/ui.h"
#include "game/audio/BgSoundController.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SceneNames.h"
#include "game/core/Visibility.h"
#include "game/core/_PlayerPrefs.h"
#include "game/menus/MenuControls.h"
#include "game/services/Analytics.h"
#include "platform/AdvertisingService.h"
#include "platform/Haptics.h"

namespace game {

namespace {

constexpr int kOn = 2;
constexpr int kOff = 1;
const std::string kBackKey = "Escape";

// Shows look 1 (on) or 0 (off) of a switch button; a missing look leaves the button as it is.
void ShowLook(const engine::Ref<engine::SceneObject>& button, const MainMenu::SpriteList& looks,
              bool on) {
  size_t index = on ? 1 : 0;
  if (!button || index >= looks.size()) return;
  if (auto* image = button->Get<engine::Image>()) image->sprite = looks[index];
}

void SetMusicObjectVolume(float volume) {
  if (engine::AudioSource* music = BgSoundController::FindMusic()) music->volume = volume;
}

// The advertising service starts analytics during its own initialisation, through the game's
// analytics operation.
void AskAdsToInitialize() {
  platform::AdvertisingService::SetAnalyticsInitializer(&Analytics::initialize);
  platform::AdvertisingService::Instance().Initialize();
}

}  // namespace

void MainMenu::Publish(engine::Operations& ops) {
  ops.Add("BtnPlay", &MainMenu::BtnPlay);
  ops.Add("BtnExit", &MainMenu::BtnExit);
  ops.Add("BtnYes", &MainMenu::BtnYes);
  ops.Add("BtnNo", &MainMenu::BtnNo);
  ops.Add("BtnSetting", &MainMenu::BtnSetting);
  ops.Add("BtnCross", &MainMenu::BtnCross);
  ops.Add("BtnPrivacyPolicy", &MainMenu::BtnPrivacyPolicy);
  ops.Add("BtnAccept", &MainMenu::BtnAccept);
  ops.Add("BtnDecline", &MainMenu::BtnDecline);
  ops.Add("BtnSiteLink", &MainMenu::BtnSiteLink);
  ops.Add("RateUs", &MainMenu::RateUs);
  ops.Add("HandleVibration", &MainMenu::HandleVibration);
  ops.Add("HandleSound", &MainMenu::HandleSound);
  ops.Add("HandleMusic", &MainMenu::HandleMusic);
}

void MainMenu::OnFirstActivation() {
  GameManager& state = GameManager::Instance();
  engine::Time::SetScale(1);
  isPress = false;
  isVibrate = false;
  isSound = false;
  isMusic = false;
  if (state.isSound) engine::Audio::SetPaused(false);
  // This runs in the scene's load walk: coming back to the menu, the scene's own copy of the music
  // object has not removed itself yet, and the lookup finds the surviving object first.
  if (engine::AudioSource* music = BgSoundController::FindMusic()) {
    music->ignorePause = true;
    music->Play();
  }
  CheckAtStart();
  engine::Platform::SetScreenSleepTimeout(engine::Platform::kNeverSleep);
  SetMusicObjectVolume(state.isMusic ? 1.0f : 0.0f);
  // Privacy gate: the advertising service starts only once the notice has been accepted.
  if (_PlayerPrefs::GetPolicy() != 0) {
    AskAdsToInitialize();
  } else {
    isPress = true;
    SetShown(policy, true);
    engine::Engine::Current().Prefs().SetInt("ConsentSet", 1);
  }
}

void MainMenu::CheckAtStart() {
  GameManager& state = GameManager::Instance();
  if (_PlayerPrefs::GetVibration() == 0) _PlayerPrefs::SetVibration(kOn);
  if (_PlayerPrefs::GetSound() == 0) _PlayerPrefs::SetSound(kOn);
  if (_PlayerPrefs::GetMusic() == 0) _PlayerPrefs::SetMusic(kOn);

  bool vibrationOn = _PlayerPrefs::GetVibration() == kOn;
  state.isVibrate = vibrationOn;
  ShowLook(btnVibration, vibration, vibrationOn);
  isVibrate = !vibrationOn;

  bool soundOn = _PlayerPrefs::GetSound() == kOn;
  state.isSound = soundOn;
  ShowLook(btnSound, sound, soundOn);
  isSound = !soundOn;
  engine::Audio::SetPaused(!soundOn);

  bool musicOn = _PlayerPrefs::GetMusic() == kOn;
  state.isMusic = musicOn;
  ShowLook(btnMusic, music, musicOn);
  isMusic = !musicOn;
  SetMusicObjectVolume(musicOn ? 1.0f : 0.0f);
  // This system's own rule for "Volume": while the key is unset it takes the music switch's
  // value, 1.0 or 0.0; from then on the music switch writes it.
  if (!engine::Engine::Current().Prefs().HasKey("Volume")) {
    _PlayerPrefs::SetMusicVolume(musicOn ? 1.0f : 0.0f);
  }
}

void MainMenu::OnFrame() {
  // Holding the key opens the dialog once: BtnExit sets the guard.
  if (engine::Input::KeyHeld(kBackKey)) BtnExit();
  if (isOk && bar) menu::ShowLoadProgress(filling, *bar);
}

void MainMenu::OnQuit() { Analytics::LogEvent(events::kMainMenuQuitGame, 1); }

engine::Routine MainMenu::LoadLevel() {
  co_await engine::WaitSeconds(1);
  Analytics::LogEvent(events::kPlayButtonClicked, 1);
  bar = engine::Scenes::LoadAsync(kLevelSelectionScene);
  isOk = true;
}

void MainMenu::PlayClick() {
  if (click) click->Play();
}

void MainMenu::BtnPlay() {
  if (battle) battle->Play();
  isPress = true;
  SetShown(loading, true);
  StartRoutine(LoadLevel());
}

void MainMenu::BtnExit() {
  if (isPress) return;
  isPress = true;
  SetShown(Dailog, true);
}

void MainMenu::BtnYes() {
  PlayClick();
  engine::Platform::Quit();
}

void MainMenu::BtnNo() {
  PlayClick();
  isPress = false;
  SetShown(Dailog, false);
}

void MainMenu::BtnSetting() {
  if (isPress) return;
  PlayClick();
  isPress = true;
  SetShown(setting, true);
}

void MainMenu::BtnCross() {
  PlayClick();
  isPress = false;
  SetShown(setting, false);
}

void MainMenu::BtnPrivacyPolicy() {
  if (isPress) return;
  PlayClick();
  isPress = true;
  SetShown(policy, true);
}

void MainMenu::BtnAccept() {
  PlayClick();
  isPress = false;
  _PlayerPrefs::SetPolicy(1);
  SetShown(policy, false);
  AskAdsToInitialize();
}

void MainMenu::BtnDecline() {
  PlayClick();
  isPress = false;
  SetShown(policy, false);
}

void MainMenu::BtnSiteLink() {
  PlayClick();
  // A configured address, opened by the platform's browser hand-off; never through a shell.
  engine::Platform::OpenAddress(GameSettings::PrivacyPolicyUrl());
}

void MainMenu::RateUs() {
  PlayClick();
  _PlayerPrefs::SetRateUs(1);
  Analytics::LogEvent(events::kMainMenuRateUs, 1);
  platform::AdvertisingService::Instance().OpenStorePage(GameSettings::PackageId());
}

void MainMenu::HandleVibration() {
  GameManager& state = GameManager::Instance();
  if (!isVibrate) {
    isVibrate = true;
    ShowLook(btnVibration, vibration, false);
    state.isVibrate = false;
    _PlayerPrefs::SetVibration(kOff);
  } else {
    isVibrate = false;
    ShowLook(btnVibration, vibration, true);
    state.isVibrate = true;
    _PlayerPrefs::SetVibration(kOn);
    if (state.isVibrate) platform::Haptics::Medium();
  }
}

void MainMenu::HandleSound() {
  GameManager& state = GameManager::Instance();
  isSound = !isSound;
  bool on = !isSound;
  ShowLook(btnSound, sound, on);
  state.isSound = on;
  _PlayerPrefs::SetSound(on ? kOn : kOff);
  engine::Audio::SetPaused(!on);
}

void MainMenu::HandleMusic() {
  GameManager& state = GameManager::Instance();
  isMusic = !isMusic;
  bool on = !isMusic;
  ShowLook(btnMusic, music, on);
  state.isMusic = on;
  _PlayerPrefs::SetMusic(on ? kOn : kOff);
  // This system's own rule: the music switch is the writer of "Volume", 1.0 for on, 0.0 for off.
  _PlayerPrefs::SetMusicVolume(on ? 1.0f : 0.0f);
  SetMusicObjectVolume(on ? 1.0f : 0.0f);
}

}  // namespace game
