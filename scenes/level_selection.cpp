#include "scenes/scenes.h"

namespace scenes {

void BuildLevelSelection(engine::Scene& /*scene*/) {}

}  // namespace scenes
