/*
 * Sets the button's interactable flag to the inverse of the lock's active state.
 */
#include "game/menus/LockedButton.h"

#include "engine/scene_object.h"
#include "engine/ui.h"

namespace game {

void LockedButton::Follow() {
  engine::Button* button = Object().Get<engine::Button>();
  if (!button || !lock) return;
  button->interactable = !lock->IsActive();
}

}  // namespace game
