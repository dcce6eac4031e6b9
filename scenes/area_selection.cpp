#include "scenes/scenes.h"

namespace scenes {

void BuildAreaSelection(engine::Scene& /*scene*/) {}

}  // namespace scenes
