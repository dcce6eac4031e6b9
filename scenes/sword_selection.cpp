#include "scenes/scenes.h"

namespace scenes {

void BuildSwordSelection(engine::Scene& /*scene*/) {}

}  // namespace scenes
