#include "engine/engine.h"

#include <cassert>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/preference_store.h"
#include "engine/touch_routing.h"
#include "engine/ui.h"
#include "engine/web_client.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), touch_(std::make_unique<TouchRouter>()), rng_(config_.seed) {
  assert(!g_current && "one engine at a time");
  static std::uint64_t engines = 0;
  serial_ = ++engines;
  std::random_device entropy;
  runId_ = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  dataDir_ = config_.dataDir;
  if (dataDir_.empty()) {
    // Never the shared temporary folder itself: a store left there would be read by the next
    // fresh run, which would then not start fresh.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string tmpl = (base / "swordplay-XXXXXX").string();
    char* made = ec ? nullptr : mkdtemp(tmpl.data());
    if (!made) {
      std::string why = ec ? ec.message() : std::strerror(errno);
      throw std::runtime_error(
          "cannot make a fresh data folder in " +
          (base.empty() ? std::string("the temporary folder") : base.string()) + ": " + why +
          " (set TMPDIR or give --data DIR)");
    }
    dataDir_ = made;
    ownsDataDir_ = true;
  }
  g_current = this;
}

Engine::~Engine() {
  // Routine frames first (they may refer to behaviours), then the tweens, then the objects, while
  // every unit still stands: the objects' components leave their registries as they go.
  scheduler_.Clear();
  tweens_.Clear();
  scenes_.Clear();
  web_.reset();
  prefs_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  g_current = nullptr;
}

void Engine::UseReproducibleClock(std::int64_t epochMs) {
  epochMs_ = epochMs;
  // splitmix64 of the seed: a well-spread id that one seed always gives.
  std::uint64_t z = static_cast<std::uint64_t>(config_.seed) + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  runId_ = z ^ (z >> 31);
}

std::int64_t Engine::WallClockMs() const {
  if (epochMs_) {
    return *epochMs_ + static_cast<std::int64_t>(std::llround(clock_.RealTime() * 1000));
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

PreferenceStore& Engine::Prefs() {
  if (!prefs_) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // A data folder of the engine's own goes with it: flushing its store would buy nothing.
    prefs_ = std::make_unique<PreferenceStore>(
        dataDir_ / "preferences.json",
        ownsDataDir_ ? PreferenceStore::Durability::Scratch : PreferenceStore::Durability::Flushed);
  }
  return *prefs_;
}

WebClient& Engine::Web() {
  if (!web_) web_ = std::make_unique<WebClient>();
  return *web_;
}

void Engine::SetAudioPaused(bool paused) {
  if (paused == audioPaused_) return;
  audioPaused_ = paused;
  Trace("pause", paused ? "on" : "off");
}

// ---- Scene changes ---------------------------------------------------------------------------

void Engine::Start(int buildIndex) { BuildAndWalk(buildIndex); }

void Engine::BuildAndWalk(int buildIndex) {
  Scene& scene = scenes_.BuildActive(buildIndex);
  walks_.MarkChanged();
  Trace("scene.load", scene.Name());
  // The walk goes over the roots as they were built: a root that moves out of the scene during
  // its own first activation (a survivor) must not make the walk skip the one after it.
  std::vector<std::shared_ptr<SceneObject>> roots = scene.Roots();
  for (auto& r : roots) SceneObject::EngineAccess::ActivateLoaded(*r);
  lifetime_.FinishDestructions();
}

void Engine::ChangeScene(int buildIndex) {
  // The old scene's objects are destroyed (their last moments delivered, their memory swept)
  // before the new scene is built.
  if (Scene* old = scenes_.Active()) {
    // A root may leave the scene during the destruction (KeepAcrossLoads in its OnDisabled):
    // each root is looked for again, never walked by index (see lifetime.h).
    while (SceneObject* root = ObjectLifetime::FirstStillToFinalize(old->Roots())) {
      lifetime_.Finalize(*root);
    }
    lifetime_.Sweep();
    scenes_.DropActive();
  }
  BuildAndWalk(buildIndex);
}

// ---- The frame -------------------------------------------------------------------------------

// The ten steps and where each one's rule is kept are written once, at the top of engine.h; the
// marks below give each step's number there.
void Engine::Step(double realDt) {
  if (quit_) return;
  // 1
  clock_.Advance(realDt);
  // 2
  input_.BeginFrame();
  for (size_t i = 0; i < scrollViews.Size(); ++i) {
    ScrollView* v = scrollViews[i];
    if (v->HasObject() && v->Object().IsActive() && v->Object().IsLive() && v->Enabled()) {
      v->ApplyPointer(input_.PointerHeld(), input_.PointerPressed(), input_.PointerPosition());
    }
  }
  // After the scroll views: a press that became a drag gives no click.
  touch_->OnInputStep(*this);
  // 3
  walks_.RunStarts();
  // 4
  contacts_.Run();
  // 5
  walks_.RunFrameUpdates();
  // 6
  scheduler_.RunRoutines(false);
  for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i]();
  // 7
  scheduler_.RunDelayedCalls();
  // 8
  tweens_.Run();
  // 9
  for (size_t i = 0; i < animators.Size(); ++i) animators[i]->Advance(clock_.DeltaTime());
  for (size_t i = 0; i < audioSources.Size(); ++i) {
    audioSources[i]->Advance(clock_.RealDeltaTime(), audioPaused_);
  }
  walks_.RunIKPass();
  // 10
  scheduler_.RunRoutines(true);
  scenes_.AdvanceLoads();
  lifetime_.FinishDestructions();
  if (web_) web_->Pump(config_.headless);
  if (std::optional<int> next = scenes_.TakePendingScene()) ChangeScene(*next);
  if (quitRequested_) Quit();
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  scenes_.ForEachObject([](SceneObject& o) {
    if (!o.IsLive()) return;
    for (size_t i = 0; i < o.Components().size(); ++i) {
      auto* b = o.Components()[i]->AsBehaviour();
      if (b && Behaviour::EngineAccess::WasActivated(*b)) b->OnQuit();
    }
  });
  Trace("quit");
}

}  // namespace engine
