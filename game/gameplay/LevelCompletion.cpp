#include "game/gameplay/LevelCompletion.h"

#include <limits>
#include <string>

#include "engine/engine.h"
#include "game/audio/SoundController.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/DestroyObject.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/level/L6Script.h"
#include "platform/Haptics.h"

namespace game {

namespace {
constexpr int kCoinsPerKill = 30;
// The win popup follows the last defeat after this much scaled time.
constexpr double kWinDelay = 2.5;
// Levels whose win this class decides.
constexpr int kFirstCheckedLevel = 1;
constexpr int kLastCheckedLevel = 13;
constexpr int kCutSceneLevel = 6;
}  // namespace

void LevelCompletion::Publish(engine::Operations& ops) {
  ops.Add("SimpleEnemyCounter", &LevelCompletion::SimpleEnemyCounter);
  ops.Add("EnemyCounter", &LevelCompletion::EnemyCounter);
}

void LevelCompletion::OnStart() {
  once = false;
  SetTargetCounter();
}

// A level the table does not cover keeps the cleared target of 0, which would count as met at
// once; it is left undecided instead.
void LevelCompletion::SetTargetCounter() {
  int level = _PlayerPrefs::GetCurrentLevelNumber();
  hasTarget_ = level >= 1 && static_cast<size_t>(level) <= levelsTarget.size();
  if (!hasTarget_) {
    engine::Platform::Log("level completion: no target for level " + std::to_string(level) +
                          "; it cannot be won");
    return;
  }
  GameManager::Instance().TotalTargets = levelsTarget[static_cast<size_t>(level - 1)];
}

void LevelCompletion::OnFrame() { ConditionChecker(); }

void LevelCompletion::ConditionChecker() {
  const GameManager& state = GameManager::Instance();
  int level = _PlayerPrefs::GetCurrentLevelNumber();
  if (level < kFirstCheckedLevel || level > kLastCheckedLevel || !hasTarget_) return;
  if (state.Enemy < state.TotalTargets || state.gameover || once) return;
  once = true;
  if (level == kCutSceneLevel) {
    if (L6Script* script = L6Script::Static.get()) {
      script->StartCutScene();
    } else {
      engine::Platform::Log("level completion: level 6 has no cut-scene script to end it");
    }
    return;
  }
  StartRoutine(Win());
}

engine::Routine LevelCompletion::Win() {
  GameManager::Instance().win = true;
  GamePlayScript* gameplay = GamePlayScript::Static.get();
  if (gameplay && gameplay->zeroAlpha) gameplay->zeroAlpha->Show();
  co_await engine::WaitSeconds(kWinDelay);
  if (GamePlayScript* g = GamePlayScript::Static.get()) g->LevelWin();
}

// A long run cannot wrap the tally.
void LevelCompletion::AddDefeat() {
  GameManager& state = GameManager::Instance();
  if (state.Enemy < std::numeric_limits<int>::max()) state.Enemy = state.Enemy + 1;
}

void LevelCompletion::SimpleEnemyCounter() {
  if (GameManager::Instance().isVibrate) platform::Haptics::Medium();
  AddDefeat();
}

void LevelCompletion::EnemyCounter(engine::SceneObject* obj) {
  if (GameManager::Instance().isVibrate) platform::Haptics::Medium();
  if (SoundController* sound = SoundController::Static.get()) sound->EnemyDeadSound();
  AddDefeat();
  // The stored coins saturate at the 32-bit limit instead of wrapping.
  Coins::Add(kCoinsPerKill);
  if (obj && !obj->IsDestroyed() && !obj->IsDestructionPending()) obj->Add<DestroyObject>();
}

}  // namespace game
