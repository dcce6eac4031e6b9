#pragma once
// The main menu's controller: restores the three stored switches into the shared state and the
// audio, runs the privacy notice that lets the advertising service start, offers the settings
// panel, the exit dialog (also on the back key), the privacy-policy and rate-us links, and loads
// the level selection behind a loading bar.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

namespace game {

class MainMenu : public engine::Behaviour {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  // Designer-set.
  engine::Ref<engine::SceneObject> Dailog;
  engine::Ref<engine::SceneObject> policy;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> filling;
  engine::Ref<engine::SceneObject> setting;
  engine::Ref<engine::SceneObject> btnVibration, btnSound, btnMusic;
  // Entry 0 is the look for off, entry 1 the look for on.
  SpriteList vibration, sound, music;
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::AudioSource> battle;

  // The start-up: when the controller's object is first activated, so that the screen shows
  // its stored state from the moment it is loaded.
  void OnFirstActivation() override;
  void OnFrame() override;
  void OnQuit() override;
  void Publish(engine::Operations& ops) override;

  void BtnPlay();
  void BtnExit();
  void BtnYes();
  void BtnNo();
  void BtnSetting();
  void BtnCross();
  void BtnPrivacyPolicy();
  void BtnAccept();
  void BtnDecline();
  void BtnSiteLink();
  void RateUs();
  void HandleVibration();
  void HandleSound();
  void HandleMusic();

 private:
  void CheckAtStart();
  engine::Routine LoadLevel();
  void PlayClick();

  std::shared_ptr<engine::SceneLoad> bar;
  bool isPress = false;
  // Inverted switch states: true means the switch is off.
  bool isVibrate = false, isSound = false, isMusic = false;
  bool isOk = false;
};

}  // namespace game
