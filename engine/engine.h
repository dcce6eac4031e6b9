#pragma once
// The engine: a thin owner of its units, and the frame loop that runs them. One instance at a
// time; tests make a fresh one per test. Game code reaches it through the small facades at the
// bottom of this file; the engine's own leaves reach the one unit each needs through
// T::Running() (see engine_unit.h).
//
// The units, each in a file of its own:
//   Clock           clock.h         scaled and real time, the frame count
//   SceneManager    scenes.h        the build list, the active scene, the survivors, loads
//   ObjectLifetime  lifetime.h      creating, copying and destroying objects
//   FrameWalks      frame_walks.h   pending starts, frame updates, the inverse-kinematics pass
//   Scheduler       scheduler.h     routines and delayed calls
//   Contacts        contacts.h      the colliders and their contacts
//   Services        services.h      shared state of the layers above, made on first use
//   TweenRunner     tween_runner.h  the tweens in play
//   Registry<T>     registry.h      audio sources, animators, cameras, scroll views
//
// One frame, Step(dt) with dt in real seconds, is these ten steps in this order (written here
// only: engine.cpp's Step marks each by its number, the README points here). Where each step's
// rule is kept:
//   1  clock: frame count, real and scaled time. Clock::Advance (clock.h); a scale change is
//      traced in Clock::SetScale.
//   2  input, scroll views, touch routing. InputState::BeginFrame (input.cpp),
//      ScrollView::ApplyPointer (ui.cpp), then TouchRouter::OnInputStep (touch_routing.cpp):
//      after the scroll views have taken the pointer, so a drag gives no click.
//   3  pending starts. FrameWalks::RunStarts (frame_walks.cpp); queued by
//      Behaviour::OnStateChanged (behaviour.cpp), which also delivers first activation, enabled
//      and disabled.
//   4  contacts. Contacts::Run (contacts.cpp); the rules in physics.h, boxes in Collider
//      (physics.cpp).
//   5  frame updates. FrameWalks::RunFrameUpdates: started, live and enabled behaviours only.
//   6  routines whose wait is over, then tickers. Scheduler::RunRoutines(false) (scheduler.cpp);
//      AddTicker.
//   7  delayed calls that are due. Scheduler::RunDelayedCalls (CallLater, CancelCalls).
//   8  tweens. TweenRunner::Run (tween_runner.cpp), Tween::Advance (tween.cpp): a tween made
//      this frame starts next frame.
//   9  animators (scaled time), audio (real time), the inverse-kinematics pass.
//      Animator::Advance (animator.cpp), AudioSource::Advance (audio.cpp),
//      FrameWalks::RunIKPass.
//   10 end of frame: Scheduler::RunRoutines(true) (frame-end waits); SceneManager::AdvanceLoads,
//      SceneLoad::Advance (scenes.cpp: progress to 0.9, the scene changes a frame after done);
//      ObjectLifetime::FinishDestructions (lifetime.cpp; destruction is always deferred: Destroy
//      marks, Finalize delivers the last moments, children first, in the order lifetime.h
//      gives); WebClient::Pump (web_client.cpp); ChangeScene (survivors from
//      SceneManager::KeepAcrossLoads); Quit.
// The frame updates and the inverse-kinematics pass call only the behaviours whose class gives
// that moment a body of its own, in the tree's order as it stands at each call.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/contacts.h"
#include "engine/services.h"
#include "engine/frame_walks.h"
#include "engine/input.h"
#include "engine/lifetime.h"
#include "engine/registry.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/trace.h"
#include "engine/tween_runner.h"

namespace engine {

class AudioSource;
class Animator;
class Behaviour;
class Camera;
class Collider;
class PreferenceStore;
class ScrollView;
class TouchRouter;
class Tween;
class WebClient;

struct EngineConfig {
  // Where the preference store and other data live. Empty: a new temporary folder, removed when
  // the engine goes; when none can be made the engine's constructor throws std::runtime_error
  // with a message saying why (it never uses the shared temporary folder itself).
  std::filesystem::path dataDir;
  // Headless runs wait for the web requests in flight at each frame boundary (their answers
  // come at a frame the script decides, not the server's speed); the window never waits.
  bool headless = true;
  std::uint32_t seed = 0;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // Scenes.
  void SetBuildList(BuildList list) { scenes_.SetBuildList(std::move(list)); }
  const BuildList& GetBuildList() const { return scenes_.GetBuildList(); }
  // Loads the first scene before frame 1, at time 0.
  void Start(int buildIndex = 0);
  // Synchronous load: happens at the end of the current frame (of the next, between frames).
  void LoadScene(int buildIndex) { scenes_.LoadScene(buildIndex); }
  void LoadScene(std::string_view name) { scenes_.LoadScene(name); }
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex) {
    return scenes_.LoadSceneAsync(buildIndex);
  }
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name) {
    return scenes_.LoadSceneAsync(name);
  }
  Scene* ActiveScene() const { return scenes_.Active(); }
  Scene& Survivors() { return scenes_.Survivors(); }

  // Runs one frame.
  void Step(double realDt);
  // The application quits: every live behaviour gets OnQuit; no frame should run after it.
  void Quit();
  // The game asks to quit: the quit happens at the end of the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  bool HasQuit() const { return quit_; }

  // Objects.
  // Creates an object in the active scene (or under `parent`); during play it is activated at once.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr) {
    return lifetime_.CreateObject(std::move(name), parent);
  }
  // An object outside every scene tree, to be copied.
  std::shared_ptr<SceneObject> CreateTemplate(std::string name) {
    return std::make_shared<SceneObject>(std::move(name));
  }
  // A copy of `original` (a template or a live object), named after it, created shown in the
  // active scene (or under `parent`), placed at `position` when given.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           std::optional<Vec3> position = std::nullopt,
                           std::optional<Quat> rotation = std::nullopt) {
    return lifetime_.Instantiate(original, parent, position, rotation);
  }
  // Takes effect at the end of the frame.
  void Destroy(SceneObject& object) { lifetime_.Destroy(object); }
  // Takes effect at once (moments delivered now; memory freed at the end of the frame).
  void DestroyNow(SceneObject& object) { lifetime_.DestroyNow(object); }
  // Moves a root object (or the root of its tree) out of its scene so it survives loads.
  void KeepAcrossLoads(SceneObject& object) {
    if (scenes_.KeepAcrossLoads(object)) walks_.MarkChanged();
  }
  // Survivors first, then the active scene, tree order; skips objects whose destruction is
  // pending or done.
  SceneObject* Find(std::string_view name) const { return scenes_.Find(name); }
  SceneObject* FindActive(std::string_view name) const { return scenes_.FindActive(name); }
  int Count(std::string_view name) const { return scenes_.Count(name); }
  // The first live behaviour whose class is named `typeName`, survivors first; objects whose
  // destruction is pending are skipped, as by Find.
  Behaviour* FindBehaviour(std::string_view typeName) const {
    return scenes_.FindBehaviour(typeName);
  }
  // Visits every live object, survivors first, tree order.
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    scenes_.ForEachObject(fn);
  }

  // Routines and delayed calls (behaviours call these through their own methods).
  void StartRoutine(Behaviour& owner, Routine routine) {
    scheduler_.StartRoutine(owner, std::move(routine));
  }
  void EndRoutines(Behaviour& owner) { scheduler_.EndRoutines(owner); }
  void CallLater(Behaviour& owner, std::string_view op, double seconds) {
    scheduler_.CallLater(owner, op, seconds);
  }
  void CancelCalls(Behaviour& owner, std::string_view op) { scheduler_.CancelCalls(owner, op); }
  bool IsCallPending(const Behaviour& owner, std::string_view op) const {
    return scheduler_.IsCallPending(owner, op);
  }
  size_t RunningRoutines() const { return scheduler_.RunningRoutines(); }
  // Where routine frames are kept for reuse; freed with the engine.
  RoutineFramePool& FramePool() { return scheduler_.FramePool(); }
  const std::vector<std::shared_ptr<Tween>>& Tweens() const { return tweens_.Tweens(); }
  // Platform services that keep time of their own (advertising retries, video callbacks) tick
  // once a frame, right after the routines (step 6). Removed when the engine goes.
  void AddTicker(std::function<void()> tick) { tickers_.push_back(std::move(tick)); }

  // Engine-wide state.
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  InputState& Input() { return input_; }
  // Which UI object a touch reaches; turns the primary pointer into clicks in the input step.
  TouchRouter& Touch() { return *touch_; }
  TraceLog& Log() { return trace_; }
  bool AudioPaused() const { return audioPaused_; }
  void SetAudioPaused(bool paused);
  PreferenceStore& Prefs();
  WebClient& Web();
  std::mt19937& Rng() { return rng_; }
  // A reproducible run: from now on the time of day reads as `epochMs` (milliseconds since
  // 1970-01-01 UTC) plus the run's real time, and the run's id comes from the seed. Otherwise
  // the time of day is the system clock's and the id is drawn from the system's entropy.
  void UseReproducibleClock(std::int64_t epochMs);
  // The time of day in milliseconds since 1970-01-01 UTC.
  std::int64_t WallClockMs() const;
  // An id of this run, for records that outlive it (analytics sessions). Drawn apart from Rng(),
  // so it changes no game's numbers.
  std::uint64_t RunId() const { return runId_; }
  // Which engine of the process this is (1, 2 ...): state kept outside the engine for one run
  // tells its own engine from a later one at the same address.
  std::uint64_t Serial() const { return serial_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  bool Headless() const { return config_.headless; }

  bool internetReachable = true;
  // A front-end's hand-off of the addresses the game opens (Platform::OpenAddress and the store
  // link); headless runs leave it empty and only trace them.
  std::function<void(const std::string&)> openAddress;
  int screenSleepTimeout = -2;  // the platform default; -1 never sleeps
  int screenWidth = 1280, screenHeight = 720;

  // Registries kept by components as they join and leave the world.
  Registry<AudioSource> audioSources;
  Registry<Animator> animators;
  Registry<Camera> cameras;
  Registry<ScrollView> scrollViews;
  // Every collider attached in the world, in the order they joined.
  const std::vector<Collider*>& Colliders() const { return contacts_.Colliders(); }
  // The colliders taking part in contacts now, in the order they joined.
  const std::vector<Collider*>& CollidersInWorld() const { return contacts_.InWorld(); }
  // How many times the frame loop's lists of behaviours have been rebuilt (for benchmarks).
  std::uint64_t WalkRebuilds() const { return walks_.Rebuilds(); }

 private:
  void BuildAndWalk(int buildIndex);
  void ChangeScene(int buildIndex);

  EngineConfig config_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  // The units, in the order they are made; each refers only to units made before it.
  Clock clock_;
  SceneManager scenes_{clock_};
  FrameWalks walks_{scenes_};
  Scheduler scheduler_{clock_};
  TweenRunner tweens_{clock_};
  Contacts contacts_;
  Services services_;
  ObjectLifetime lifetime_{scenes_, walks_, scheduler_, tweens_};
  std::vector<std::function<void()>> tickers_;
  InputState input_;
  std::unique_ptr<TouchRouter> touch_;
  TraceLog trace_;
  bool audioPaused_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<WebClient> web_;
  std::mt19937 rng_;
  std::uint64_t runId_ = 0;
  std::optional<std::int64_t> epochMs_;
  std::uint64_t serial_ = 0;
};

// Facades over the current engine, for game code.
namespace Time {
inline double Now() { return Engine::Current().GetClock().Time(); }
inline double Real() { return Engine::Current().GetClock().RealTime(); }
inline double Delta() { return Engine::Current().GetClock().DeltaTime(); }
inline double Scale() { return Engine::Current().GetClock().Scale(); }
inline void SetScale(double s) { Engine::Current().GetClock().SetScale(s); }
}  // namespace Time

namespace Audio {
inline bool Paused() { return Engine::Current().AudioPaused(); }
inline void SetPaused(bool p) { Engine::Current().SetAudioPaused(p); }
}  // namespace Audio

namespace Platform {
inline constexpr int kNeverSleep = -1;
void Quit();                               // the application quits at the end of this frame
void OpenAddress(const std::string& url);  // traced as url.open, then handed to openAddress
// Hands `url` to the front-end's openAddress without a trace line (the caller traces its own).
void HandOffAddress(const std::string& url);
inline bool InternetReachable() { return Engine::Current().internetReachable; }
inline void SetScreenSleepTimeout(int t) { Engine::Current().screenSleepTimeout = t; }
void Log(const std::string& line);  // traced as log
}  // namespace Platform

namespace Scenes {
inline void Load(std::string_view name) { Engine::Current().LoadScene(name); }
inline void Load(int index) { Engine::Current().LoadScene(index); }
inline std::shared_ptr<SceneLoad> LoadAsync(std::string_view name) {
  return Engine::Current().LoadSceneAsync(name);
}
inline std::shared_ptr<SceneLoad> LoadAsync(int index) {
  return Engine::Current().LoadSceneAsync(index);
}
std::string ActiveName();
int ActiveIndex();
}  // namespace Scenes

namespace Objects {
inline SceneObject* Find(std::string_view name) { return Engine::Current().Find(name); }
inline SceneObject& Create(std::string name, SceneObject* parent = nullptr) {
  return Engine::Current().CreateObject(std::move(name), parent);
}
inline SceneObject& Instantiate(const SceneObject& t, SceneObject* parent = nullptr,
                                std::optional<Vec3> pos = std::nullopt,
                                std::optional<Quat> rot = std::nullopt) {
  return Engine::Current().Instantiate(t, parent, pos, rot);
}
inline void Destroy(SceneObject& o) { Engine::Current().Destroy(o); }
inline void DestroyNow(SceneObject& o) { Engine::Current().DestroyNow(o); }
inline void KeepAcrossLoads(SceneObject& o) { Engine::Current().KeepAcrossLoads(o); }
}  // namespace Objects

namespace Input {
inline bool KeyDown(const std::string& k) { return Engine::Current().Input().KeyDown(k); }
inline bool KeyHeld(const std::string& k) { return Engine::Current().Input().KeyHeld(k); }
inline bool PointerHeld() { return Engine::Current().Input().PointerHeld(); }
inline bool PointerPressed() { return Engine::Current().Input().PointerPressed(); }
inline bool PointerReleased() { return Engine::Current().Input().PointerReleased(); }
inline Vec2 PointerPosition() { return Engine::Current().Input().PointerPosition(); }
}  // namespace Input

namespace Random {
void Seed(std::uint32_t seed);
// Uniform in [min, max].
float Range(float min, float max);
// Uniform in [min, max), min when max <= min.
int Range(int min, int max);
}  // namespace Random

}  // namespace engine
