// The game in a web page: the window front-end on the page's canvas, driven by the browser's frame
// callback (a page must not block), with the preference store in /data, an IndexedDB folder the
// page loads before main() and saves after each write (web/page_pre.js).

#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/runner_hooks.h"
#include "app/window/game_window.h"
#include "engine/engine.h"
#include "engine/layout.h"
#include "engine/model_look.h"
#include "engine/number_text.h"
#include "engine/scene_object.h"
#include "engine/trace.h"
#include "game/core/GameSettings.h"
#include "game/core/GameplayNames.h"
#include "game/core/_PlayerPrefs.h"
#include "platform/MeleeEnemyAI.h"
#include "scenes/scenes.h"

// web/sdl_runtime.js: asks for the runtime functions SDL2's sound calls.
extern "C" void swordplay_sdl_runtime();

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kPlayer = game::kPlayerObjectName;

struct Page {
  std::unique_ptr<app::window::GameWindow> window;
  std::unique_ptr<engine::Engine> engine;
  app::RunnerHooks hooks;
  double frameMs = 0.0;     // the last frame callback's own time (steps, drawing, sound)
  double frameMsSum = 0.0;  // every callback's time so far, and their count: a mean over any span
  long frames = 0;
  std::string state;  // the text last handed to the page's test hook
};

Page* ThePage() {
  static Page page;
  return &page;
}

void Frame(void* arg) {
  auto* page = static_cast<Page*>(arg);
  const double start = emscripten_get_now();
  page->window->PlayFrame(*page->engine);
  page->frameMs = emscripten_get_now() - start;
  page->frameMsSum += page->frameMs;
  ++page->frames;
  if (page->engine->HasQuit()) emscripten_cancel_main_loop();
}

}  // namespace

// For the page's tests: the active scene, the stored progress, the player's position and pose, the
// enemies in the live world and how many of them are after the player (not idle), the last
// frame's time and the sum and count of all frames' times, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* swordplay_state() {
  Page* page = ThePage();
  std::string scene = engine::Scenes::ActiveName();
  std::string json = "{\"scene\":\"" + scene +
                     "\",\"frame\":" + std::to_string(page->engine->GetClock().Frame()) +
                     ",\"frameMs\":" + engine::ShortestText(page->frameMs) +
                     ",\"frameMsSum\":" + engine::ShortestText(page->frameMsSum) +
                     ",\"frames\":" + std::to_string(page->frames);
  json += ",\"level\":" + std::to_string(game::_PlayerPrefs::GetLevelNumber()) +
          ",\"currentLevel\":" + std::to_string(game::_PlayerPrefs::GetCurrentLevelNumber()) +
          ",\"policy\":" + std::to_string(game::_PlayerPrefs::GetPolicy());
  int engaged = 0;
  for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
    engaged += ai->CurrentState() != platform::MeleeEnemyAI::State::Idle;
  }
  json += ",\"enemies\":" + std::to_string(platform::MeleeEnemyAI::Live().size()) +
          ",\"engaged\":" + std::to_string(engaged);
  if (engine::SceneObject* player = page->engine->FindActive(kPlayer)) {
    const engine::Vec3 p = player->Position();
    json += ",\"player\":{\"x\":" + engine::ShortestText(p.x) +
            ",\"y\":" + engine::ShortestText(p.y) + ",\"z\":" + engine::ShortestText(p.z);
    if (const auto* pose = player->Get<engine::ModelPose>()) {
      json += ",\"action\":" + std::to_string(static_cast<int>(pose->action));
    }
    json += "}";
  }
  json += "}";
  page->state = json;
  return page->state.c_str();
}

// For the page's tests: where the window draws the UI object `name`, in window pixels (x, y its
// top-left corner), as JSON; "null" when no active UI object has that name.
extern "C" EMSCRIPTEN_KEEPALIVE const char* swordplay_rect(const char* name) {
  Page* page = ThePage();
  page->state = "null";
  engine::LayoutResolver resolver;
  const auto box = page->window->Box();  // the window's own mapping of the canvas
  for (const engine::ResolvedRect& r : resolver.Resolve(*page->engine)) {
    if (!r.active || r.object->Name() != name) continue;
    const engine::Rect w = box.ToWindow(r.rect);
    page->state = "{\"x\":" + engine::ShortestText(w.x) + ",\"y\":" + engine::ShortestText(w.y) +
                  ",\"w\":" + engine::ShortestText(w.w) + ",\"h\":" + engine::ShortestText(w.h) +
                  "}";
    break;
  }
  return page->state.c_str();
}

int main() {
  // The page's canvas is the display.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  swordplay_sdl_runtime();
  Page* page = ThePage();
  app::PlayOptions options;
  options.dataDir = kDataDir;
  page->window = app::window::GameWindow::Open(options, std::cerr);
  if (!page->window) return 2;
  app::InstallGameHooks(page->hooks);
  page->engine = std::make_unique<engine::Engine>(
      engine::EngineConfig{kDataDir, /*headless=*/false, options.seed});
  page->engine->Log().SetKeeping(engine::TraceLog::Keeping::None);
  game::GameSettings::Load(page->engine->DataDir(), std::cerr);
  if (page->hooks.world) page->hooks.world(true);
  page->engine->SetBuildList(scenes::MakeBuildList());
  page->engine->Start(0);
  page->window->StartPlay(*page->engine, page->hooks);
  // The browser calls Frame before each repaint; main() returns to it at once and never resumes.
  emscripten_set_main_loop_arg(Frame, page, 0, 1);
  return 0;
}
