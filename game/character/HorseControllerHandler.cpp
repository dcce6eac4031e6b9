/*
 * Turns the horse's mount and dismount moments into a shared flag, a camera state and the
 * visibility of on-foot controls. These controls are hidden when mounting starts but return only
 * when dismounting ends, so they stay away through both transitions.
 */
#include "game/character/HorseControllerHandler.h"

#include "game/core/GameManager.h"

namespace game {

engine::Ref<HorseControllerHandler> HorseControllerHandler::Static;

void HorseControllerHandler::Publish(engine::Operations& ops) {
  ops.Add("OnStartMount", &HorseControllerHandler::OnStartMount);
  ops.Add("OnEndMount", &HorseControllerHandler::OnEndMount);
  ops.Add("OnStartDismount", &HorseControllerHandler::OnStartDismount);
  ops.Add("OnEndDismount", &HorseControllerHandler::OnEndDismount);
  ops.Add("Trot", &HorseControllerHandler::Trot);
  ops.Add("Run", &HorseControllerHandler::Run);
}

void HorseControllerHandler::OnStart() { Trot(); }

void HorseControllerHandler::SetOtherControls(bool shown) {
  for (const auto& control : otherControls) {
    if (control) control->SetShown(shown);
  }
}

void HorseControllerHandler::SetControl(size_t i, bool shown) {
  // A short list or an empty entry is skipped, so a scene may lack either gait button.
  if (i < controls.size() && controls[i]) controls[i]->SetShown(shown);
}

void HorseControllerHandler::OnStartMount() {
  GameManager::Instance().isMount = true;
  SetOtherControls(false);
}

void HorseControllerHandler::OnEndMount() {
  // Set again here, so the flag holds even if only this moment arrives.
  GameManager::Instance().isMount = true;
  if (mainCamera) mainCamera->ChangeState("Riding");
}

// Changes nothing: the rider counts as mounted until OnEndDismount.
void HorseControllerHandler::OnStartDismount() {}

void HorseControllerHandler::OnEndDismount() {
  GameManager::Instance().isMount = false;
  if (mainCamera) mainCamera->ChangeState("Default");
  SetOtherControls(true);
}

void HorseControllerHandler::Trot() {
  isTrot = true;
  SetControl(0, false);
  SetControl(1, true);
}

void HorseControllerHandler::Run() {
  isTrot = false;
  SetControl(0, true);
  SetControl(1, false);
}

}  // namespace game
