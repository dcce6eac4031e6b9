#include "scenes/gameplay_parts.h"

namespace scenes {

void AddLevelScripts(GameplayParts& /*parts*/) {}

}  // namespace scenes
