#include "platform/MeleeEnemyAI.h"

#include "engine/scene_object.h"
#include "platform/Listeners.h"
#include "platform/MeleeCharacter.h"

namespace platform {

bool MeleeEnemyAI::SoundsForTag() const {
  const std::string& tag = Object().Tag();
  if (driver == Driver::MainMelee) return tag == "Enemy";
  return tag == "Enemy" || tag == "Boss";
}

void MeleeEnemyAI::Publish(engine::Operations& ops) {
  ops.Add("LaunchAttack", &MeleeEnemyAI::LaunchAttack);
}

void MeleeEnemyAI::LaunchAttack() {
  if (const MeleeCharacter* self = Object().Get<MeleeCharacter>(); self && self->IsDead()) return;
  ++attacks_;
  if (!SoundsForTag()) return;
  Raise(onAttackSound);
}

}  // namespace platform
