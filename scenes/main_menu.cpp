#include "scenes/scenes.h"

namespace scenes {

void BuildMainMenu(engine::Scene& /*scene*/) {}

}  // namespace scenes
