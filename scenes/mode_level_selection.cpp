#include "scenes/scenes.h"

namespace scenes {

void BuildModeLevelSelection(engine::Scene& /*scene*/) {}

}  // namespace scenes
