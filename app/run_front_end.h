#pragma once
// What shows a scenario run as it plays. A headless run has none; `swordplay play --script` gives
// the window, which draws every frame, paces it to the wall clock and takes screenshots. A
// front-end only watches: it never changes what the run does, so a script leaves the same trace
// either way.

#include <string>

namespace engine {
class Engine;
}

namespace app {

class RunFrontEnd {
 public:
  virtual ~RunFrontEnd() = default;
  // The engine of the run, before its first scene loads.
  virtual void Attach(engine::Engine& engine) = 0;
  // After every frame. Closing the window is the application's quit: the front-end calls
  // engine.Quit() and the run ends as a script's `quit` ends it.
  virtual void AfterFrame(engine::Engine& engine) = 0;
  // `screenshot NAME`: writes NAME.png; empty when written, else why not.
  virtual std::string Screenshot(engine::Engine& engine, const std::string& name) = 0;
};

}  // namespace app
