// The live world's commands of the scenario language: `world live|scripted` (a setting) and
// `move X Y`, which needs a live world.

#include <string>

#include "app/runner_hooks.h"
#include "platform/LiveWorld.h"
#include "platform/MoveInput.h"

namespace app {

void InstallLiveHooks(RunnerHooks& hooks) {
  hooks.world = [](bool live) { platform::LiveWorld::SetEnabled(live); };
  hooks.move = [](float x, float y) -> std::string {
    if (!platform::LiveWorld::Runs().moveInput) {
      return "move needs a live world (put `world live` at the top of the script)";
    }
    platform::MoveInput::Set(engine::Vec2(x, y));
    return {};
  };
}

}  // namespace app
