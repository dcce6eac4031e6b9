#include "app/runner_hooks.h"

namespace app {

void InstallWorldHooks(RunnerHooks& /*hooks*/) {}

}  // namespace app
