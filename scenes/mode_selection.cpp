#include "scenes/scenes.h"

namespace scenes {

void BuildModeSelection(engine::Scene& /*scene*/) {}

}  // namespace scenes
