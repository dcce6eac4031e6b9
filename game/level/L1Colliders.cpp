/*
 * Carries the training level from its first hint to its second. Entering the volume starts a
 * routine that clears the walking hint and marker at once, then brings up the control layer and
 * the look pad in two timed steps. L1Script takes over from there, when the look pad is first
 * dragged.
 */
#include "game/level/L1Colliders.h"

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/level/L1Script.h"

namespace game {

namespace {
constexpr double kResetWait = 0.2;
constexpr double kLookPadWait = 1.0;
}  // namespace

void L1Colliders::OnVolumeEnter(engine::Collider& other) {
  StartRoutine(Entered(other.Object().Tag()));
}

engine::Routine L1Colliders::Entered(std::string tag) {
  if (tag != "Player" || once) co_return;
  // Set before the first wait, so that entering again while the routine is paused does not start a
  // second run.
  once = true;
  if (collide != ColliderType::Collider1) co_return;

  L1Script* script = L1Script::Static.get();
  if (script) {
    if (engine::SceneObject* hint = script->Tag(0)) hint->Hide();
  }
  if (auto* box = Object().Get<engine::Collider>()) box->SetEnabled(false);
  if (engine::SceneObject* marker = Object().Child(0)) marker->Hide();

  co_await engine::WaitSeconds(kResetWait);
  GamePlayScript* gameplay = GamePlayScript::Static.get();
  if (engine::SceneObject* layer = gameplay ? gameplay->Control(0) : nullptr) {
    // The fade-in is cut short: the layer shows at full opacity with its animation stopped.
    if (auto* animator = layer->Get<engine::Animator>()) animator->SetEnabled(false);
    if (auto* group = layer->Get<engine::CanvasGroup>()) group->SetEnabled(false);
    layer->Hide();
    layer->Show();
  }

  co_await engine::WaitSeconds(kLookPadWait);
  // Looked up again after the wait, because the objects found earlier may be gone by now. The pad
  // shows 1.2 s after entry: 0.2 s plus 1.0 s.
  gameplay = GamePlayScript::Static.get();
  if (engine::SceneObject* pad = gameplay ? gameplay->Control(1) : nullptr) pad->Show();
  script = L1Script::Static.get();
  if (script) {
    if (engine::SceneObject* hint = script->Tag(1)) hint->Show();
  }
}

}  // namespace game
