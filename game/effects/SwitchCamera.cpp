/*
 * Starts on the first camera; key presses switch cameras and canvas through one helper.
 */
#include "game/effects/SwitchCamera.h"

#include "engine/engine.h"

namespace game {

void SwitchCamera::Show(bool first) {
  // An unset reference is skipped and the others still switch.
  if (camera1) camera1->SetEnabled(first);
  if (camera2) camera2->SetEnabled(!first);
  if (MyCanvas) MyCanvas->SetShown(first);
}

void SwitchCamera::OnStart() { Show(true); }

void SwitchCamera::OnFrame() {
  if (engine::Input::KeyDown("2")) Show(false);
  if (engine::Input::KeyDown("1")) Show(true);
}

}  // namespace game
