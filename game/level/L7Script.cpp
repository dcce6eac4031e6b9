/*
 * Publishes the running script through Static, then hands both doors to OpenGate.
 */
#include "game/level/L7Script.h"

#include "game/level/Gate.h"

namespace game {

engine::Ref<L7Script> L7Script::Static;

void L7Script::OnStart() {
  Static = engine::Ref<L7Script>(*this);
  OpenGate(door1.get(), door2.get());
}

}  // namespace game
