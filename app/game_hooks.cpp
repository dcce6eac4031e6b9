/*
 * Fills one hook table from several installers, whose order matters.
 */
#include "app/runner_hooks.h"

namespace app {

void InstallGameHooks(RunnerHooks& hooks) {
  InstallStateHooks(hooks);
  InstallAdsHooks(hooks);
  InstallWorldHooks(hooks);
  // Wraps the event hook already present, so it follows InstallWorldHooks.
  InstallLevelEventHooks(hooks);
  InstallLiveHooks(hooks);
}

}  // namespace app
