/*
 * Runs the lessons as a chain of handlers and routines. A handler reacts to the player's action,
 * hides that lesson's hint and starts a routine, which waits and then shows the next hint with its
 * controls. Hints 0 and 1 are also driven by L1Colliders; from hint 2 on, the chain stays in this
 * class. A flag per lesson lets it end only once.
 */
#include "game/level/L1Script.h"

#include "game/core/GameManager.h"
#include "game/core/Visibility.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

engine::Ref<L1Script> L1Script::Static;

namespace {
constexpr int kTrainingLevel = 1;
constexpr double kLessonWait = 3.0;
constexpr double kLastLessonWait = 1.5;

bool InTrainingLevel() { return _PlayerPrefs::GetCurrentLevelNumber() == kTrainingLevel; }

// The gameplay controller's control i, or nullptr.
engine::SceneObject* Control(size_t i) {
  GamePlayScript* gameplay = GamePlayScript::Static.get();
  return gameplay ? gameplay->Control(i) : nullptr;
}
}  // namespace

void L1Script::Publish(engine::Operations& ops) {
  ops.Add("CheckedMovement", &L1Script::CheckedMovement);
  ops.Add("WeakAttacked", &L1Script::WeakAttacked);
  ops.Add("StrongAttacked", &L1Script::StrongAttacked);
  ops.Add("Blocked", &L1Script::Blocked);
}

engine::SceneObject* L1Script::Tag(size_t i) const {
  return i < tags.size() ? tags[i].get() : nullptr;
}

void L1Script::OnStart() {
  Static = engine::Ref<L1Script>(*this);
  isWeakAttack = false;
  isStrongAttack = false;
  isBlocked = false;
  Show(Tag(0));
}

void L1Script::TouchPadDragged() {
  GameManager& state = GameManager::Instance();
  // `isDrag` lives in the shared game state and ResetVariables clears it, so the first drag after
  // each scene load counts.
  if (!InTrainingLevel() || state.isDrag) return;
  L1Script* script = Static.get();
  // Checked before `isDrag` is set, so a drag that arrives before the script has started does not
  // use up the lesson.
  if (!script) return;
  state.isDrag = true;
  script->CheckedMovement();
}

void L1Script::CheckedMovement() {
  Hide(Tag(1));
  StartRoutine(ActiveWeakAttack());
}

engine::Routine L1Script::ActiveWeakAttack() {
  co_await engine::WaitSeconds(kLessonWait);
  Show(Tag(2));
  Show(Control(2));
  Show(Control(3));
}

void L1Script::WeakAttacked() {
  // The level test keeps a weak attack on other levels from starting lessons. Without the flag,
  // each further attack during training would start another routine and bring the next hint back.
  if (!InTrainingLevel() || isWeakAttack) return;
  isWeakAttack = true;
  Hide(Tag(2));
  StartRoutine(ActiveStrongAttack());
}

engine::Routine L1Script::ActiveStrongAttack() {
  co_await engine::WaitSeconds(kLessonWait);
  Show(Tag(3));
  Show(Control(4));
}

void L1Script::StrongAttacked() {
  if (!InTrainingLevel() || isStrongAttack) return;
  isStrongAttack = true;
  Hide(Tag(3));
  StartRoutine(ActiveBlocked());
}

engine::Routine L1Script::ActiveBlocked() {
  // The wait falls between hiding the strong-attack hint and showing the block hint, so the screen
  // has no lesson hint for 3 s.
  co_await engine::WaitSeconds(kLessonWait);
  Show(Tag(4));
  Show(Control(5));
  Show(Control(6));
}

void L1Script::Blocked() {
  if (!InTrainingLevel() || isBlocked) return;
  isBlocked = true;
  Hide(Tag(4));
  StartRoutine(MoveForTraining());
}

engine::Routine L1Script::MoveForTraining() {
  co_await engine::WaitSeconds(kLastLessonWait);
  Show(Tag(5));
  Show(Control(7));
  Show(Control(8));
  Show(trainingObjects.get());
  // Fetched after the wait rather than passed in, since the controller may have gone in the
  // meantime.
  if (GamePlayScript* gameplay = GamePlayScript::Static.get()) {
    Show(gameplay->map.get());
    Show(gameplay->enemyCounterBox.get());
  }
}

}  // namespace game
