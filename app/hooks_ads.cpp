#include "app/runner_hooks.h"

namespace app {

void InstallAdsHooks(RunnerHooks& /*hooks*/) {}

}  // namespace app
