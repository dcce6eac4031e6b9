#include "platform/MeleeController.h"

#include "engine/scene_object.h"
#include "platform/Listeners.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeHitSound.h"

namespace platform {

namespace {
// Where a blow lands on a standing character, above its feet.
constexpr float kHitHeight = 1.0f;
}  // namespace

bool MeleeController::Alive() const {
  const MeleeCharacter* self = Object().Get<MeleeCharacter>();
  return !self || !self->IsDead();
}

void MeleeController::Publish(engine::Operations& ops) {
  ops.Add("WeakAttack", &MeleeController::WeakAttack);
  ops.Add("StrongAttack", &MeleeController::StrongAttack);
  ops.Add("Block", &MeleeController::Block);
  ops.Add("ToggleSword", &MeleeController::ToggleSword);
}

void MeleeController::WeakAttack() {
  if (Alive()) Raise(onWeakAttack);
}

void MeleeController::StrongAttack() {
  if (Alive()) Raise(onStrongAttack);
}

void MeleeController::Block() {
  if (Alive()) Raise(onBlock);
}

void MeleeController::ToggleSword() {
  if (!Alive()) return;
  swordDrawn_ = !swordDrawn_;
  Raise(onDrawSheathe);
}

void MeleeController::HitWith(MeleeCharacter& target, float damage) {
  if (!Alive() || target.IsDead() || &target.Object() == &Object()) return;
  engine::Ref<MeleeCharacter> keep(target);
  PlayHitSound(target.Object().Position() + engine::Vec3(0, kHitHeight, 0));
  if (keep) keep->TakeDamage(damage);
  Raise(onHitDealt);
}

void MeleeController::PlayHitSound(engine::Vec3 at) {
  if (hitSoundRule && !hitSoundRule()) return;
  if (hitAudio) MeleeHitSound::PlayOnce(*hitAudio, hitEffects, at);
}

void MeleeController::PlayRecoilSound(engine::Vec3 at) {
  if (hitAudio) MeleeHitSound::PlayOnce(*hitAudio, recoilSounds, at);
}

void MeleeController::PlayDefenceSound(engine::Vec3 at) {
  if (hitAudio) MeleeHitSound::PlayOnce(*hitAudio, defenceSounds, at);
}

void MeleeController::OnFrame() {
  MeleeCamera* cam = camera.get();
  if (!cam) return;
  // Crouching and strafing states belong to the controller itself; this stand-in has neither.
  if (crouching || strafing) return;
  if (keepCameraState && keepCameraState()) return;
  cam->ChangeState("Default");
}

}  // namespace platform
