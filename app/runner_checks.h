#pragma once
// The checks of the scenario language (`expect …`, `mark`): each reads the engine's state and
// changes nothing but the trace window.

#include <string>

#include "app/runner_hooks.h"
#include "app/script.h"

namespace engine {
class Engine;
}

namespace app {

struct CheckResult {
  // 0 held; 1 failed, with "expected …, saw …" in message; 2 cannot be checked, with why.
  int status = 0;
  std::string message;
  // Failed trace checks: the lines they looked at, for the reader of the failure.
  std::string detail;
};

CheckResult RunCheck(const Command& cmd, engine::Engine& engine, const RunnerHooks& hooks);

// `expect hit X Y NAME|nothing`: what a touch there would reach (runner_touch_checks.cpp).
CheckResult ExpectHit(engine::Engine& engine, const Command& cmd);

}  // namespace app
