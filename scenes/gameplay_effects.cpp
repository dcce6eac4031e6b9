#include "scenes/gameplay_parts.h"

namespace scenes {

void AddSwordTrail(GameplayParts& /*parts*/) {}

}  // namespace scenes
