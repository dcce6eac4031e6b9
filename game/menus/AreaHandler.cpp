/*
 * Defines the area marker's Clone through the engine's CloneAs helper.
 */
#include "game/menus/AreaHandler.h"

namespace game {

std::shared_ptr<engine::Component> AreaHandler::Clone() const { return engine::CloneAs(*this); }

}  // namespace game
