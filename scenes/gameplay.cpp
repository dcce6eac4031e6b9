#include "scenes/scenes.h"

namespace scenes {

void BuildGameplay(engine::Scene& /*scene*/) {}

}  // namespace scenes
