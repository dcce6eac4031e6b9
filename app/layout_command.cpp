/*
 * Renders scenes headlessly for one frame and writes their resolved UI rectangles as JSON lines.
 * RunLayout turns its argument into build indices and rejects an unknown scene before any output;
 * PrintScene then handles each index with an engine of its own. Both take their build list from
 * MakeBuildList, so an index means the same scene in each.
 */
#include "app/layout_command.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "scenes/scenes.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Hundredths of a pixel are plenty, and keep the lines free of float noise.
double Pixels(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

void PrintScene(int index, const RunnerHooks& hooks, std::ostream& out, std::ostream& errors) {
  engine::Engine engine(engine::EngineConfig{{}, /*headless=*/true, 0});
  engine::Settings::Load(engine.DataDir(), errors);
  // The game state is shared by the whole process, so without this reset a scene would start from
  // what the one before it left.
  if (hooks.resetGameState) hooks.resetGameState();
  // A player on level 2: the gameplay scene shows its whole HUD (the training level hides most of
  // it), and nothing else on a fresh installation depends on these.
  engine.Prefs().SetInt("Level", 2);
  engine.Prefs().SetInt("levelConditions", 2);
  engine.SetBuildList(scenes::MakeBuildList());
  engine.Start(index);
  engine.Step(kFrameSeconds);
  const std::string& sceneName = engine.GetBuildList().NameAt(index);
  engine::LayoutResolver resolver;
  for (const engine::ResolvedRect& r : resolver.Resolve(engine)) {
    nlohmann::ordered_json line;
    line["scene"] = sceneName;
    line["name"] = r.object->Name();
    line["x"] = Pixels(r.rect.x);
    line["y"] = Pixels(r.rect.y);
    line["w"] = Pixels(r.rect.w);
    line["h"] = Pixels(r.rect.h);
    line["button"] = r.object->Get<engine::Button>() != nullptr;
    line["blocks"] = engine::StopsTouches(r);
    line["active"] = r.active;
    // These last keys are written only when they apply, so a reader must take a missing one as
    // false or empty.
    if (r.isCanvas) line["canvas"] = true;
    if (engine::IsModal(r)) line["modal"] = true;
    if (r.look && !r.look->caption.empty()) line["caption"] = r.look->caption;
    // With the replace handler, invalid UTF-8 in a name or caption becomes a replacement
    // character; the default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
}

}  // namespace

int RunLayout(const std::string& scene, std::ostream& out, std::ostream& errors) {
  RunnerHooks hooks;
  InstallGameHooks(hooks);
  engine::BuildList list = scenes::MakeBuildList();
  std::vector<int> indices;
  if (scene.empty()) {
    for (int i = 0; i < list.Size(); ++i) indices.push_back(i);
  } else {
    int index = list.IndexOf(scene);
    int number = -1;
    auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), number);
    // A scene name wins over a number, and the whole text must be the number: "2" picks index 2 if
    // the list has at least three scenes, while "2x" and "-1" are refused.
    if (index < 0 && ec == std::errc() && end == scene.data() + scene.size() && number >= 0 &&
        number < list.Size()) {
      index = number;
    }
    if (index < 0) {
      errors << "swordplay layout: no scene \"" << scene << "\" in the build list (";
      for (int i = 0; i < list.Size(); ++i) errors << (i ? ", " : "") << list.NameAt(i);
      errors << ")\n";
      return 2;
    }
    indices.push_back(index);
  }
  for (int index : indices) PrintScene(index, hooks, out, errors);
  return 0;
}

}  // namespace app
