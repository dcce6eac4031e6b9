#pragma once
// Runs one level inside the gameplay scene: starts it (audio, the controls the level allows, a
// story panel), shows the defeated-enemy counter, pauses and resumes, turns a death, a fall or a
// win into the matching end popup, advances the stored progress on a win, and leaves for the next
// level, a replay or the main menu. The rewarded continue, the rewarded extra health and the
// rating prompt are its operations too.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace game {

class GamePlayScript : public engine::Behaviour {
 public:
  static engine::Ref<GamePlayScript> Static;

  // Designer-set.
  std::vector<engine::Ref<engine::SceneObject>> popups;
  std::vector<engine::Ref<engine::SceneObject>> controls;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> pause;
  engine::Ref<engine::SceneObject> zeroAlpha;
  engine::Ref<engine::SceneObject> filling;
  engine::Ref<engine::SceneObject> healthBar;
  engine::Ref<engine::SceneObject> enemyCounterBox;
  engine::Ref<engine::SceneObject> completedText1;
  engine::Ref<engine::SceneObject> completedText2;
  engine::Ref<engine::SceneObject> blockAreaForPopups;
  engine::Ref<engine::SceneObject> map;
  engine::Ref<engine::SceneObject> story1;
  engine::Ref<engine::SceneObject> story2;
  engine::Ref<engine::SceneObject> story3;
  engine::Ref<engine::SceneObject> addhealth;
  engine::Ref<engine::Text> enemyCounterText;
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::Image> targetBox;
  std::shared_ptr<engine::Sprite> targetSprite;

  // The main-menu load started by BtnMenu.
  std::shared_ptr<engine::SceneLoad> bar;

  void OnFirstActivation() override;
  void OnStart() override;
  void OnFrame() override;
  void OnQuit() override;
  void Publish(engine::Operations& ops) override;

  // The level's end.
  void PlayerDead();
  void LevelFail();
  void LevelFailGround();
  void LevelWin();

  // Buttons.
  void BtnStoryOk();
  void BtnPause();
  void BtnResume();
  void BtnMenu();
  void BtnReplay();
  void BtnNextLevel();
  // Targets of the delayed calls of next level and replay.
  void LoadNextLevel();
  void LoadSameScene();

  // Rewarded continue after a death.
  void AdConfirmationPopup();
  void NoAd();
  void ShowRewardedAd();
  void RewardSuccessfull();
  void RewardFailed();
  void BtnContniue();
  void BtnOk();
  // Rewarded extra health during play.
  void AdHealthConfirmationPopup();
  void NoHealthAd();
  void ShowHealthRewardedAd();
  void RewardHealthSuccessfull();
  void RewardHealthFailed();
  void IncreaseHealth();
  // Rating prompt.
  void CheckForRateUs();
  void BtnNo();
  void BtnRateUs();

  // controls[index], or nullptr when the list is shorter or the object is gone: the one way to
  // reach a control, for this class and for the level scripts that reveal them.
  engine::SceneObject* Control(size_t index) const;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void CheckControls();
  engine::Routine EnableControls();
  void ShowTrainingHint();
  void ShowStory();
  void EndLevel(size_t popup, bool hideControls);
  void OpenLock();
  engine::Routine EndOfLevelAudio();
  engine::Routine LoadMainMenu();
  void BeginSceneChange();
  void ReloadScene();
  void PlayClick();
  void UpdateEnemyCounter();
  engine::SceneObject* Popup(size_t index) const;
  void ShowPopup(size_t index);
  void HidePopup(size_t index);
  void EnableCanvas();
  void AddPlayerHealth();

  bool isOk = false;
  // Set once a scene change has begun: the loading panel covers the buttons from then on.
  bool leaving_ = false;
  int shownEnemy_ = -1;
  int shownTargets_ = -1;
};

}  // namespace game
