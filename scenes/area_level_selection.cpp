#include "scenes/scenes.h"

namespace scenes {

void BuildAreaLevelSelection(engine::Scene& /*scene*/) {}

}  // namespace scenes
