/*
 * Publishes two operations that write one emit flag into the trail of each listed sword.
 */
#include "game/effects/TrailHandler.h"

#include "game/effects/MeleeWeaponTrail.h"

namespace game {

void TrailHandler::Publish(engine::Operations& ops) {
  ops.Add("EnableTrail", &TrailHandler::EnableTrail);
  ops.Add("DisableTrail", &TrailHandler::DisableTrail);
}

void TrailHandler::EnableTrail() { SetEmit(true); }

void TrailHandler::DisableTrail() { SetEmit(false); }

void TrailHandler::SetEmit(bool value) {
  for (const auto& s : sword) {
    engine::SceneObject* o = s.get();
    if (!o) continue;  // a scene error: an empty entry
    // An object without a trail component is skipped, so one wrong entry does not stop the rest.
    if (auto* trail = o->Get<MeleeWeaponTrail>()) trail->_emit = value;
  }
}

}  // namespace game
