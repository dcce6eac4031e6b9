/*
 * Takes a level from its opening to its exit as a set of operations that buttons, delayed calls
 * and other scripts trigger. The outcome lives in the shared game state as `gameover` and `win`;
 * PlayerDead, EndLevel and LevelWin check these flags so that the first result decides which popup
 * comes. Pausing, ending and leaving also steer two global switches, the time scale and the audio
 * pause, so an operation that freezes the game relies on a later one to release it. Which level is
 * played comes from the stored level number, and the next level is therefore a reload of the same
 * scene after that number has changed.
 */
#include "game/gameplay/GamePlayScript.h"

#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "game/audio/BgSoundController.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"
#include "game/core/Visibility.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/Game_Controller.h"
#include "game/level/L1Script.h"
#include "game/services/Analytics.h"
#include "platform/AdvertisingService.h"
#include "platform/Haptics.h"
#include "platform/MeleeCharacter.h"

namespace game {

// Filled in by OnFirstActivation. Until then the handle is empty, so callers have to test it
// before use.
engine::Ref<GamePlayScript> GamePlayScript::Static;

namespace {
// The highest level the game has; "Level" never rises past it.
constexpr int kLastLevel = kLevelCount;
// Both rewarded videos give this much health.
constexpr float kRewardHealth = 200;
// The death sound plays this long before the fail popup.
constexpr double kFailDelay = 3;
// Seconds between the tap on next level or replay and the reload, with the loading panel already
// up.
constexpr double kReloadDelay = 1;
// Leaving for the menu waits in real time: the game may be paused behind the popup.
constexpr double kMenuDelay = 4;
// The prompt comes on every third count: 1 and 2 pass silently, 3 shows it and starts again from
// 0.
constexpr int kRateUsEvery = 3;

// Positions in the designer-filled `popups` list. Popup() checks only the range, so a list in
// another order shows the wrong panel without any error.
constexpr size_t kPause = PopupIndex(Popup::Pause);
constexpr size_t kFailDeath = PopupIndex(Popup::FailDeath);
constexpr size_t kFailFall = PopupIndex(Popup::FailFall);
constexpr size_t kWin = PopupIndex(Popup::Win);
constexpr size_t kLastWin = PopupIndex(Popup::LastWin);
constexpr size_t kRateUs = PopupIndex(Popup::RateUs);
constexpr size_t kContinueOffer = PopupIndex(Popup::ContinueOffer);
constexpr size_t kNoVideo = PopupIndex(Popup::NoVideo);
constexpr size_t kHealthOffer = PopupIndex(Popup::HealthOffer);

// An empty handle is skipped, so a scene may leave out any of its sounds.
void Play(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->Play();
}
void Stop(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->Stop();
}
void IgnorePause(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->ignorePause = true;
}
// Reads the stored number on each call, so the answer changes as soon as BtnNextLevel has written
// the new level. Code that needs the level just played has to ask before that.
int CurrentLevel() { return _PlayerPrefs::GetCurrentLevelNumber(); }
}  // namespace

// The strings are the keys by which operations are found, and CallLater in this class uses
// "LevelFail", "LoadNextLevel" and "LoadSameScene". Renaming a method is harmless, but changing a
// string, even a misspelt one such as "BtnContniue", cuts off whoever calls it by that name.
void GamePlayScript::Publish(engine::Operations& ops) {
  ops.Add("PlayerDead", &GamePlayScript::PlayerDead);
  ops.Add("LevelFail", &GamePlayScript::LevelFail);  // also the target of the delayed call
  ops.Add("LevelFailGround", &GamePlayScript::LevelFailGround);
  ops.Add("LevelWin", &GamePlayScript::LevelWin);
  ops.Add("BtnStoryOk", &GamePlayScript::BtnStoryOk);
  ops.Add("BtnPause", &GamePlayScript::BtnPause);
  ops.Add("BtnResume", &GamePlayScript::BtnResume);
  ops.Add("BtnMenu", &GamePlayScript::BtnMenu);
  ops.Add("BtnReplay", &GamePlayScript::BtnReplay);
  ops.Add("BtnNextLevel", &GamePlayScript::BtnNextLevel);
  ops.Add("LoadNextLevel", &GamePlayScript::LoadNextLevel);
  ops.Add("LoadSameScene", &GamePlayScript::LoadSameScene);
  ops.Add("AdConfirmationPopup", &GamePlayScript::AdConfirmationPopup);
  ops.Add("NoAd", &GamePlayScript::NoAd);
  ops.Add("ShowRewardedAd", &GamePlayScript::ShowRewardedAd);
  ops.Add("RewardSuccessfull", &GamePlayScript::RewardSuccessfull);
  ops.Add("RewardFailed", &GamePlayScript::RewardFailed);
  ops.Add("BtnContniue", &GamePlayScript::BtnContniue);
  ops.Add("BtnOk", &GamePlayScript::BtnOk);
  ops.Add("AdHealthConfirmationPopup", &GamePlayScript::AdHealthConfirmationPopup);
  ops.Add("NoHealthAd", &GamePlayScript::NoHealthAd);
  ops.Add("ShowHealthRewardedAd", &GamePlayScript::ShowHealthRewardedAd);
  ops.Add("RewardHealthSuccessfull", &GamePlayScript::RewardHealthSuccessfull);
  ops.Add("RewardHealthFailed", &GamePlayScript::RewardHealthFailed);
  ops.Add("IncreaseHealth", &GamePlayScript::IncreaseHealth);
  ops.Add("CheckForRateUs", &GamePlayScript::CheckForRateUs);
  ops.Add("BtnNo", &GamePlayScript::BtnNo);
  ops.Add("BtnRateUs", &GamePlayScript::BtnRateUs);
}

// ---- Helpers ---------------------------------------------------------------------------------

engine::SceneObject* GamePlayScript::Popup(size_t index) const {
  // An index past the end and an empty entry both give nullptr, so ShowPopup and HidePopup do
  // nothing for a popup the scene lacks.
  return index < popups.size() ? popups[index].get() : nullptr;
}

engine::SceneObject* GamePlayScript::Control(size_t index) const {
  return index < controls.size() ? controls[index].get() : nullptr;
}

void GamePlayScript::ShowPopup(size_t index) {
  if (engine::SceneObject* p = Popup(index)) p->Show();
}

void GamePlayScript::HidePopup(size_t index) {
  if (engine::SceneObject* p = Popup(index)) p->Hide();
}

void GamePlayScript::EnableCanvas() {
  if (canvas) canvas->SetEnabled(true);
}

void GamePlayScript::PlayClick() {
  if (GameManager::Instance().isSound) Play(click);
}

// ---- Engine moments --------------------------------------------------------------------------

void GamePlayScript::OnFirstActivation() {
  Static = this;
  // Begins at normal speed even if a pause or an end popup left the scale at 0.
  engine::Time::SetScale(1);
  // The menu music falls silent while a level is played.
  if (engine::AudioSource* music = BgSoundController::FindMusic()) music->volume = 0;
}

void GamePlayScript::OnStart() {
  GameManager& state = GameManager::Instance();
  // With sound switched off the audio pause is left as it stands, and nothing here lifts it.
  if (state.isSound) engine::Audio::SetPaused(false);
  engine::Platform::SetScreenSleepTimeout(engine::Platform::kNeverSleep);
  // The music and the end jingles keep playing while the game is paused.
  SoundController* sound = SoundController::Static.get();
  if (sound) {
    IgnorePause(sound->GameplaySound);
    IgnorePause(sound->arena);
    IgnorePause(sound->levelWin);
    IgnorePause(sound->levelFail);
  }
  // BtnPause pauses the audio right after its click, and the click would be cut off without this.
  IgnorePause(click);
  if (sound) {
    Play(sound->GameplaySound);
    // With music off the track still starts, only muted, so clearing `mute` later is enough to
    // make it heard.
    if (sound->GameplaySound) sound->GameplaySound->mute = !state.isMusic;
    if (sound->arena) sound->arena->mute = !state.isMusic;
  }
  CheckControls();
  // Level 1 teaches the controls and shows a target picture in place of a story panel, so
  // ShowStory never sees level 1.
  if (CurrentLevel() == 1) {
    if (targetBox) targetBox->sprite = targetSprite;
  } else {
    ShowStory();
  }
  Analytics::LogLevelStart(CurrentLevel());
}

void GamePlayScript::OnFrame() {
  UpdateEnemyCounter();
  // `isOk` turns true only once LoadMainMenu has stored `bar`. The bar is drawn a tenth ahead of
  // the real progress, so 0.5 fills it to 0.6, and a finished load fills it completely.
  if (isOk && bar) {
    if (engine::Image* image = filling ? filling->Get<engine::Image>() : nullptr) {
      image->SetFillAmount(bar->IsDone() ? 1.0f : static_cast<float>(bar->Progress() + 0.1));
    }
  }
}

// The text changes only when a count does, so a steady frame builds no string.
void GamePlayScript::UpdateEnemyCounter() {
  const GameManager& state = GameManager::Instance();
  if (!enemyCounterText) return;
  // Both remembered counts start at -1, so the first frame with real counts, even 0 / 0, still
  // writes the text.
  if (state.Enemy == shownEnemy_ && state.TotalTargets == shownTargets_) return;
  shownEnemy_ = state.Enemy;
  shownTargets_ = state.TotalTargets;
  enemyCounterText->text = std::to_string(shownEnemy_) + " / " + std::to_string(shownTargets_);
}

void GamePlayScript::OnQuit() { Analytics::LogEvent(events::kGamePlayQuitGame, 1); }

// ---- Start of a level ------------------------------------------------------------------------

void GamePlayScript::CheckControls() {
  int level = CurrentLevel();
  // The first level opens with an almost empty screen. All controls are hidden here, and
  // EnableControls brings back the main layer a second later; the others stay hidden until
  // something else reveals them.
  if (level == 1) {
    Hide(map);
    Hide(pause);
    Hide(healthBar);
    Hide(enemyCounterBox);
    Hide(blockAreaForPopups);
    Hide(addhealth);
    for (const auto& control : controls) Hide(control);
    StartRoutine(EnableControls());
    if (Game_Controller* setup = Game_Controller::Static.get()) {
      Hide(setup->horse);
      Hide(setup->companion);
    }
  } else if (engine::SceneObject* layer = Control(0)) {
    // Drawn and usable at once, without the group's fading.
    if (auto* group = layer->Get<engine::CanvasGroup>()) group->SetEnabled(false);
  }
  // A separate test, as these levels have already taken the branch above for control 0 and
  // additionally lose control 9.
  if (level == 8 || level == 9 || level == 10) {
    if (engine::SceneObject* c = Control(9)) c->Hide();
  }
}

// Runs for level 1 only: the control layer appears after one second and the first hint a second
// after that, so the hint never points at controls that are not there yet.
engine::Routine GamePlayScript::EnableControls() {
  co_await engine::WaitSeconds(1);
  if (engine::SceneObject* layer = Control(0)) {
    layer->Show();
    // Alpha drops to 0 before the animator is switched on, otherwise the layer could show at full
    // strength before its fade begins.
    if (auto* group = layer->Get<engine::CanvasGroup>()) group->alpha = 0;
    // The animator's fade raises the group's alpha.
    if (auto* animator = layer->Get<engine::Animator>()) animator->SetEnabled(true);
  }
  co_await engine::WaitSeconds(1);
  ShowTrainingHint();
}

// The first hint belongs to the training script; a scene without one shows none.
void GamePlayScript::ShowTrainingHint() {
  L1Script* training = L1Script::Static.get();
  if (!training) return;
  if (engine::SceneObject* hint = training->Tag(0)) hint->Show();
}

void GamePlayScript::ShowStory() {
  // Level 6 is absent from the first group on purpose of the switch's result: it falls to the
  // default and shows `story3`, as do levels 9 and up.
  switch (CurrentLevel()) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
      Show(story1);
      break;
    case 8:
      Show(story2);
      break;
    default:
      Show(story3);
      break;
  }
}

void GamePlayScript::BtnStoryOk() {
  PlayClick();
  // Hides all three panels instead of working out which one ShowStory opened.
  Hide(story1);
  Hide(story2);
  Hide(story3);
}

// ---- Pause -----------------------------------------------------------------------------------

void GamePlayScript::BtnPause() {
  GameManager& state = GameManager::Instance();
  PlayClick();
  engine::Audio::SetPaused(true);
  // Once the level is decided the end popup has the screen, so the pause popup stays away and no
  // pause event is logged.
  if (!state.gameover && !state.win) {
    ShowPopup(kPause);
    if (engine::SceneObject* layer = Control(0)) layer->Hide();
    Analytics::LogEvent(events::kPause, 1);
  }
  engine::Time::SetScale(0);
}

void GamePlayScript::BtnResume() {
  GameManager& state = GameManager::Instance();
  engine::Time::SetScale(1);
  if (state.isSound) {
    engine::Audio::SetPaused(false);
    Play(click);
  }
  EnableCanvas();
  if (state.isSound) engine::Audio::SetPaused(false);
  if (engine::SceneObject* layer = Control(0)) layer->Show();
  HidePopup(kPause);
  Analytics::LogEvent(events::kResume, 1);
}

// ---- End of a level --------------------------------------------------------------------------

void GamePlayScript::PlayerDead() {
  GameManager& state = GameManager::Instance();
  // A second death report during the wait would otherwise queue a second LevelFail.
  if (state.gameover) return;
  // The first decided outcome stands: a level already won is not lost by a death during the
  // win's wait, so the win popup still comes.
  if (state.win) return;
  if (state.isVibrate) platform::Haptics::Failure();
  if (state.isMount) {
    Game_Controller* setup = Game_Controller::Static.get();
    engine::SceneObject* horse = setup ? setup->horse.get() : nullptr;
    if (auto* animator = horse ? horse->Get<engine::Animator>() : nullptr) animator->Play("Death");
  }
  if (SoundController* sound = SoundController::Static.get()) Play(sound->playerDead);
  // Set now and not when the popup appears, so that a win reported during the wait finds the level
  // already lost and shows no win popup.
  state.gameover = true;
  Show(zeroAlpha);
  CallLater("LevelFail", kFailDelay);
}

void GamePlayScript::LevelFail() { EndLevel(kFailDeath, true); }

void GamePlayScript::LevelFailGround() { EndLevel(kFailFall, false); }

// The two ways of losing differ only in their popup and in whether the controls go.
void GamePlayScript::EndLevel(size_t popup, bool hideControls) {
  GameManager& state = GameManager::Instance();
  if (state.isSound) {
    if (SoundController* sound = SoundController::Static.get()) Play(sound->levelFail);
  }
  EnableCanvas();
  state.gameover = true;
  // A fall can still be reported after a win. The win stands then: no failure is logged and no
  // fail popup covers the win popup.
  if (!state.win) {
    Analytics::LogLevelFail(CurrentLevel());
    ShowPopup(popup);
    if (hideControls) {
      if (engine::SceneObject* layer = Control(0)) layer->Hide();
    }
    StartRoutine(EndOfLevelAudio());
  }
  engine::Time::SetScale(0);
}

void GamePlayScript::LevelWin() {
  GameManager& state = GameManager::Instance();
  if (state.isSound) {
    if (SoundController* sound = SoundController::Static.get()) Play(sound->levelWin);
  }
  EnableCanvas();
  state.win = true;
  if (!state.gameover) {
    int level = CurrentLevel();
    Analytics::LogLevelComplete(level);
    // CheckForRateUs makes the same test itself because it can also be called by name.
    if (_PlayerPrefs::GetRateUs() == 0) CheckForRateUs();
    if (level == kLastLevel) {
      ShowPopup(kLastWin);
    } else {
      Show(level == 1 ? completedText1 : completedText2);
      ShowPopup(kWin);
    }
    // Has to run while the stored current level is still the one just won; BtnNextLevel raises it
    // afterwards.
    OpenLock();
    StartRoutine(EndOfLevelAudio());
  }
  engine::Time::SetScale(0);
}

// A win of the highest unlocked level unlocks the next; "Level" never passes the last level.
void GamePlayScript::OpenLock() {
  int highest = _PlayerPrefs::GetLevelNumber();
  if (highest > kLastLevel - 1) return;
  // With level 5 as the highest unlocked, winning 5 unlocks 6, while replaying and winning 3
  // changes nothing.
  if (CurrentLevel() == highest) _PlayerPrefs::SetLevelNumber(highest + 1);
}

// The end jingles ignore the pause, so they play on while everything else stands still.
engine::Routine GamePlayScript::EndOfLevelAudio() {
  if (SoundController* sound = SoundController::Static.get()) {
    // These two sources were told in OnStart to ignore the pause, so pausing the audio alone would
    // leave them playing under the end jingle.
    Stop(sound->GameplaySound);
    Stop(sound->arena);
  }
  engine::Audio::SetPaused(true);
  co_return;
}

// ---- Leaving the level -----------------------------------------------------------------------

// Once a scene change has begun the loading panel covers every button: further taps are ignored.
void GamePlayScript::BeginSceneChange() {
  // End popups and the pause popup leave the scale at 0, and it goes back to 1 before the delayed
  // exit is scheduled.
  engine::Time::SetScale(1);
  PlayClick();
  Show(loading);
  leaving_ = true;
}

void GamePlayScript::BtnNextLevel() {
  // Without this a double tap would raise the stored level twice, from 4 to 6, and skip level 5.
  if (leaving_) return;
  BeginSceneChange();
  int level = CurrentLevel();
  // On the last level the number stays as it is, so the reload plays that level again.
  if (level <= kLastLevel - 1) _PlayerPrefs::SetCurrentLevelNumber(level + 1);
  CallLater("LoadNextLevel", kReloadDelay);
}

void GamePlayScript::BtnReplay() {
  if (leaving_) return;
  BeginSceneChange();
  CallLater("LoadSameScene", kReloadDelay);
}

void GamePlayScript::LoadNextLevel() { ReloadScene(); }

void GamePlayScript::LoadSameScene() { ReloadScene(); }

void GamePlayScript::ReloadScene() {
  // This load reports no progress to follow, unlike the one for the menu, so the bar is simply
  // shown full.
  if (engine::Image* image = filling ? filling->Get<engine::Image>() : nullptr) {
    image->SetFillAmount(1);
  }
  // Next level and replay both load the scene already active; they differ only in whether the
  // stored level number was raised first.
  engine::Scenes::Load(engine::Scenes::ActiveIndex());
}

void GamePlayScript::BtnMenu() {
  if (leaving_) return;
  BeginSceneChange();
  StartRoutine(LoadMainMenu());
}

engine::Routine GamePlayScript::LoadMainMenu() {
  co_await engine::WaitRealSeconds(kMenuDelay);
  Analytics::LogEvent(events::kMovedToMainMenuFromGameplay, 1);
  // `bar` is assigned before `isOk`, and from then on OnFrame draws the progress of this load.
  bar = engine::Scenes::LoadAsync(kMainMenuScene);
  isOk = true;
}

// ---- Rewarded continue after a death ---------------------------------------------------------

void GamePlayScript::AdConfirmationPopup() {
  PlayClick();
  ShowPopup(kContinueOffer);
  engine::Time::SetScale(0);
}

void GamePlayScript::NoAd() {
  engine::Time::SetScale(1);
  PlayClick();
  HidePopup(kContinueOffer);
}

// The offer popup stays open while the video runs; RewardSuccessfull and RewardFailed each close
// it when the result arrives.
void GamePlayScript::ShowRewardedAd() {
  engine::Time::SetScale(1);
  PlayClick();
  // The callbacks may come after the scene has gone: they hold a handle, not the object.
  engine::Ref<GamePlayScript> self(this);
  platform::AdvertisingService::Instance().ShowRewardedVideo(
      [self] {
        if (GamePlayScript* s = self.get()) s->RewardSuccessfull();
      },
      [self] {
        if (GamePlayScript* s = self.get()) s->RewardFailed();
      });
}

void GamePlayScript::RewardSuccessfull() {
  engine::Time::SetScale(1);
  BtnContniue();
}

void GamePlayScript::BtnContniue() {
  GameManager& state = GameManager::Instance();
  engine::Time::SetScale(1);
  if (state.isSound) engine::Audio::SetPaused(false);
  // PlayerDead returns at once while this flag is set, so it must be cleared for a later death to
  // count. The lines below take back what the death put up: the hidden controls, the `zeroAlpha`
  // object and the fail popup.
  state.gameover = false;
  if (engine::SceneObject* layer = Control(0)) layer->Show();
  Hide(zeroAlpha);
  HidePopup(kFailDeath);
  HidePopup(kContinueOffer);
  AddPlayerHealth();
  Analytics::LogEvent(events::kRewardGiven, 1);
}

void GamePlayScript::RewardFailed() {
  HidePopup(kContinueOffer);
  ShowPopup(kNoVideo);
  Analytics::LogEvent(events::kRewardFailed, 1);
}

void GamePlayScript::BtnOk() {
  Play(click);
  HidePopup(kNoVideo);
  // A failed extra-health video leaves the game frozen behind the notice; closing the notice
  // lets a level still in play go on. A decided level stays stopped.
  const GameManager& state = GameManager::Instance();
  if (!state.gameover && !state.win) engine::Time::SetScale(1);
}

// ---- Rewarded extra health during play -------------------------------------------------------

void GamePlayScript::AdHealthConfirmationPopup() {
  ShowPopup(kHealthOffer);
  engine::Time::SetScale(0);
}

void GamePlayScript::NoHealthAd() {
  engine::Time::SetScale(1);
  HidePopup(kHealthOffer);
}

void GamePlayScript::ShowHealthRewardedAd() {
  engine::Time::SetScale(1);
  engine::Ref<GamePlayScript> self(this);
  platform::AdvertisingService::Instance().ShowRewardedVideo(
      [self] {
        if (GamePlayScript* s = self.get()) s->RewardHealthSuccessfull();
      },
      [self] {
        if (GamePlayScript* s = self.get()) s->RewardHealthFailed();
      });
  // The game stays frozen while the video runs.
  engine::Time::SetScale(0);
}

void GamePlayScript::RewardHealthSuccessfull() {
  engine::Time::SetScale(1);
  // The offer popup was left open during the video, so it is closed here on success and in
  // RewardHealthFailed on failure.
  HidePopup(kHealthOffer);
  IncreaseHealth();
  Analytics::LogEvent(events::kRewardHealthGiven, 1);
}

void GamePlayScript::RewardHealthFailed() {
  HidePopup(kHealthOffer);
  ShowPopup(kNoVideo);
  Analytics::LogEvent(events::kRewardHealthFailed, 1);
}

void GamePlayScript::IncreaseHealth() { AddPlayerHealth(); }

void GamePlayScript::AddPlayerHealth() {
  Game_Controller* setup = Game_Controller::Static.get();
  // The player is reached through the level setup; if the setup, the player or its character
  // component is missing, no health is added.
  engine::SceneObject* player = setup ? setup->player.get() : nullptr;
  if (auto* character = player ? player->Get<platform::MeleeCharacter>() : nullptr) {
    character->AddHealth(kRewardHealth);
  }
}

// ---- Rating prompt ---------------------------------------------------------------------------

void GamePlayScript::CheckForRateUs() {
  if (_PlayerPrefs::GetRateUs() != 0) return;
  GameManager& state = GameManager::Instance();
  state.CountForRateUs = state.CountForRateUs + 1;
  // The counter returns to 0 when the prompt shows, so a player who declines sees it again after
  // three more counted wins.
  if (state.CountForRateUs == kRateUsEvery) {
    state.CountForRateUs = 0;
    ShowPopup(kRateUs);
  }
}

void GamePlayScript::BtnNo() {
  PlayClick();
  HidePopup(kRateUs);
}

void GamePlayScript::BtnRateUs() {
  PlayClick();
  HidePopup(kRateUs);
  // A stored value other than 0 ends the counting for good, which is what sets this button apart
  // from BtnNo.
  _PlayerPrefs::SetRateUs(1);
  Analytics::LogEvent(events::kGameplayRateUs, 1);
  platform::AdvertisingService::Instance().OpenStorePage(GameSettings::PackageId());
}

}  // namespace game
