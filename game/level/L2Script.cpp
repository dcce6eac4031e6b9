/*
 * Answers a single published event, Locked, once per start of the script: it removes the hint and
 * then shows a fixed list of the gameplay controller's controls.
 */
#include "game/level/L2Script.h"

#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/GamePlayScript.h"

namespace game {

engine::Ref<L2Script> L2Script::Static;

namespace {
constexpr int kLevel = 2;
// The controls this level reveals, in order; 5 and 8 are left as they are.
constexpr size_t kRevealed[] = {2, 3, 4, 6, 7};
}  // namespace

void L2Script::Publish(engine::Operations& ops) { ops.Add("Locked", &L2Script::Locked); }

void L2Script::OnStart() {
  Static = engine::Ref<L2Script>(*this);
  once = false;
}

void L2Script::Locked() {
  // The level test comes before `once` is set, so an event on another level does not use up the
  // reveal.
  if (_PlayerPrefs::GetCurrentLevelNumber() != kLevel || once) return;
  once = true;
  if (engine::SceneObject* hint = tag.get()) hint->Hide();
  GamePlayScript* gameplay = GamePlayScript::Static.get();
  if (!gameplay) return;
  for (size_t i : kRevealed) {
    if (engine::SceneObject* control = gameplay->Control(i)) control->Show();
  }
}

}  // namespace game
