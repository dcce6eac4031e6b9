/*
 * Resolves a scene's UI rectangles on a reference canvas and writes them as JSON lines. RunLayout
 * turns the scene argument into build indices and derives one canvas from the window size;
 * PrintScene then builds each scene in a headless engine of its own, runs one frame and prints
 * what the layout resolver returns. ParseWindowSize stands apart and only checks a size text,
 * reporting through `why`.
 */
#include "app/layout_command.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "app/message_text.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "game/core/GameSettings.h"
#include "scenes/scenes.h"

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Hundredths of a pixel are plenty, and keep the lines free of float noise.
double Pixels(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

// There is no default label, so a compiler's switch warning can point out an icon without a name;
// the last return covers values outside the enumerators.
const char* IconName(engine::Icon icon) {
  switch (icon) {
    case engine::Icon::kNone:
      return "none";
    case engine::Icon::kPause:
      return "pause";
    case engine::Icon::kExtraHealth:
      return "extra-health";
    case engine::Icon::kSound:
      return "sound";
    case engine::Icon::kSoundOff:
      return "sound-off";
    case engine::Icon::kMusic:
      return "music";
    case engine::Icon::kMusicOff:
      return "music-off";
    case engine::Icon::kVibration:
      return "vibration";
    case engine::Icon::kVibrationOff:
      return "vibration-off";
    case engine::Icon::kLock:
      return "lock";
    case engine::Icon::kBack:
      return "back";
    case engine::Icon::kClose:
      return "close";
    case engine::Icon::kSettings:
      return "settings";
    case engine::Icon::kPlay:
      return "play";
    case engine::Icon::kRotate:
      return "rotate";
    case engine::Icon::kTarget:
      return "target";
    case engine::Icon::kValley:
      return "valley";
    case engine::Icon::kMountain:
      return "mountain";
    case engine::Icon::kFort:
      return "fort";
    case engine::Icon::kBook:
      return "book";
    case engine::Icon::kSwords:
      return "swords";
  }
  return "none";
}

// `index` must be valid: RunLayout checks it against its own list, and the engine here gets
// another from the same MakeBuildList.
void PrintScene(int index, const engine::LayoutSpace& space, std::ostream& out,
                std::ostream& errors) {
  engine::Engine engine(engine::EngineConfig{{}, /*headless=*/true, 0});
  // The screen is the reference canvas, not the window asked for, and the casts drop any fraction.
  engine.screenWidth = static_cast<int>(space.refWidth);
  engine.screenHeight = static_cast<int>(space.refHeight);
  game::GameSettings::Load(engine.DataDir(), errors);
  // A player on level 2: the gameplay scene shows its whole HUD (the training level hides most of
  // it), and nothing else on a fresh installation depends on these.
  engine.Prefs().SetInt("Level", 2);
  engine.Prefs().SetInt("levelConditions", 2);
  engine.SetBuildList(scenes::MakeBuildList());
  // Screen size, preferences and build list have to be set before this, since the scene starts
  // from them.
  engine.Start(index);
  engine.Step(kFrameSeconds);
  const std::string& sceneName = engine.GetBuildList().NameAt(index);
  engine::LayoutResolver resolver;
  for (const engine::ResolvedRect& r : resolver.Resolve(engine)) {
    // ordered_json prints keys in the order they are assigned; plain json would sort them by name.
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
    // From here on most keys appear only when they apply, so a reader must take a missing one as
    // false or empty.
    if (r.isCanvas) line["canvas"] = true;
    if (engine::IsModal(r)) line["modal"] = true;
    if (r.look && !r.look->caption.empty()) line["caption"] = r.look->caption;
    if (const auto* text = r.object->Get<engine::Text>(); text && !text->text.empty()) {
      line["text"] = text->text;
    }
    // The size comes from the look, so a text object without one gets no captionSize.
    if (r.look && (line.contains("caption") || line.contains("text"))) {
      line["captionSize"] = Pixels(r.look->captionSize);
    }
    if (r.look && r.look->icon != engine::Icon::kNone) line["icon"] = IconName(r.look->icon);
    if (const auto* button = r.object->Get<engine::Button>()) {
      line["pressable"] = button->Enabled() && button->interactable &&
                          engine::GroupsInteractable(*r.object) && r.canvasEnabled;
    }
    line["screen"] = Pixels(space.refWidth);
    if (space.portrait) line["portrait"] = true;
    // The -1 keeps each object on one line. Invalid UTF-8 in a name or caption is replaced; the
    // default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
}

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text, std::string& why) {
  const size_t x = text.find('x');
  int w = 0, h = 0;
  // The number must fill the whole piece: "1560x720x2" splits at the first x, and "720x2" then
  // fails. Numbers too large for an int fail too.
  auto readInt = [](std::string_view s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
  };
  // npos is tested first because npos + 1 wraps to 0. With "1560x" the second piece is empty and
  // is refused.
  if (x == std::string::npos || !readInt(std::string_view(text).substr(0, x), w) ||
      !readInt(std::string_view(text).substr(x + 1), h)) {
    why = "the size \"" + text + "\" is not WIDTHxHEIGHT (e.g. 1560x720)";
    return std::nullopt;
  }
  // A window's drawable is capped at 8192 pixels a side; larger numbers are a typing slip.
  constexpr int kMax = 8192;
  // readInt accepts a minus sign, so "-5x720" is turned down only here.
  if (w < 1 || h < 1 || w > kMax || h > kMax) {
    why = "the size " + text + " is outside 1.." + std::to_string(kMax) + " pixels a side";
    return std::nullopt;
  }
  return std::make_pair(w, h);
}

int RunLayout(const std::string& scene, std::ostream& out, std::ostream& errors, int width,
              int height) {
  const engine::LayoutSpace space = engine::LayoutSpace::For(width, height);
  engine::BuildList list = scenes::MakeBuildList();
  std::vector<int> indices;
  if (scene.empty()) {
    for (int i = 0; i < list.Size(); ++i) indices.push_back(i);
  } else {
    // A name match wins over a number. Otherwise "2" picks the third scene, while "2a" is refused
    // because digits must fill the text.
    int index = list.IndexOf(scene);
    int number = -1;
    auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), number);
    if (index < 0 && ec == std::errc() && end == scene.data() + scene.size() && number >= 0 &&
        number < list.Size()) {
      index = number;
    }
    // An unknown scene ends the command before anything is written to `out`.
    if (index < 0) {
      errors << "swordplay layout: no scene " << QuotedForMessage(scene) << " in the build list (";
      for (int i = 0; i < list.Size(); ++i) errors << (i ? ", " : "") << list.NameAt(i);
      errors << ")\n";
      return 2;
    }
    indices.push_back(index);
  }
  for (int index : indices) PrintScene(index, space, out, errors);
  return 0;
}

}  // namespace app
