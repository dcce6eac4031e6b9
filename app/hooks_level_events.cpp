#include "app/runner_hooks.h"

namespace app {

void InstallLevelEventHooks(RunnerHooks& /*hooks*/) {}

}  // namespace app
