#include "app/runner_hooks.h"

namespace app {

void InstallStateHooks(RunnerHooks& /*hooks*/) {}

}  // namespace app
