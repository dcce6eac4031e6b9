// `expect hit X Y NAME|nothing`: the touch routing of the engine, asked without touching.

#include <charconv>
#include <string>

#include "app/runner_checks.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"

namespace app {

namespace {

std::string ShowHit(const engine::TouchHit& hit) {
  // The object must be tested first, since the later lines read its name. An object without a
  // button is one that blocks: the touch ends there and presses nothing.
  if (!hit.object) return "nothing (no button or blocking object there)";
  if (hit.button) return "the button of " + hit.object->Name();
  return "nothing (" + hit.object->Name() + " lies on top and takes the touch)";
}

}  // namespace

CheckResult ExpectHit(engine::Engine& e, const Command& cmd) {
  const engine::Vec2 at(static_cast<float>(cmd.args[0].number),
                        static_cast<float>(cmd.args[1].number));
  const std::string& want = cmd.args[2].text;
  const std::string expected = "hit " + cmd.args[0].text + " " + cmd.args[1].text + " " + want;
  engine::TouchHit hit = e.Touch().HitTest(e, at);
  // "nothing" means that no button would be pressed, so it also holds where a blocking object
  // takes the touch.
  if (want == "nothing") {
    if (!hit.button) return {};
    return {1, "expected " + expected + ", saw " + ShowHit(hit), {}};
  }
  // Asked before the comparison so that a misspelt name is reported as missing, not as covered by
  // something else.
  if (!e.Find(want)) return {1, "expected " + expected + ", saw: no object named " + want, {}};
  if (hit.button && hit.object->Name() == want) return {};
  return {1, "expected " + expected + ", saw " + ShowHit(hit), {}};
}

}  // namespace app
