#pragma once
// The engine: owns the clock, the scenes, the scheduler of routines and delayed calls, tweens,
// audio, contacts, input, the preference store, web requests and the trace. One instance at a
// time; tests make a fresh one per test. Game code reaches it through the small facades at the
// bottom of this file.
//
// One frame, Step(dt) with dt in real seconds:
//   1 clock   2 input   3 pending starts   4 contacts   5 frame updates (tree order)
//   6 routines whose wait is over   7 delayed calls that are due   8 tweens
//   9 animators, audio and the inverse-kinematics pass
//   10 end of frame: frame-end waits, asynchronous loads, deferred destructions, scene change
// The frame updates and the inverse-kinematics pass call only the behaviours whose class gives
// that moment a body of its own, in the tree's order as it stands at each call.
// Step 2 ends with touch routing, after the scroll views have taken the pointer.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/trace.h"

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

class Clock {
 public:
  double Time() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  double DeltaTime() const { return scaledDt_; }
  double RealDeltaTime() const { return realDt_; }
  double Scale() const { return scale_; }
  void SetScale(double scale);  // traced on change
  std::uint64_t Frame() const { return frame_; }

  // Only the engine calls this, once at the start of each frame (step 1 of Engine::Step): the
  // frame count and both times move on by one frame of `realDt` seconds.
  void Advance(double realDt) {
    ++frame_;
    realDt_ = realDt;
    realTime_ += realDt;
    scaledDt_ = realDt * scale_;
    scaledTime_ += scaledDt_;
  }

 private:
  double scaledTime_ = 0, realTime_ = 0, scaledDt_ = 0, realDt_ = 0, scale_ = 1;
  std::uint64_t frame_ = 0;
};

struct EngineConfig {
  // Where the preference store and other data live. Empty: a new temporary folder, removed when
  // the engine goes.
  std::filesystem::path dataDir;
  // Headless runs wait a little for web requests in flight at each frame boundary.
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
  void SetBuildList(BuildList list) { buildList_ = std::move(list); }
  const BuildList& GetBuildList() const { return buildList_; }
  // Loads the first scene before frame 1, at time 0.
  void Start(int buildIndex = 0);
  // Synchronous load: happens at the end of the current frame (of the next, between frames).
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  Scene* ActiveScene() const { return active_.get(); }
  Scene& Survivors() { return *survivors_; }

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
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // An object outside every scene tree, to be copied.
  std::shared_ptr<SceneObject> CreateTemplate(std::string name);
  // A copy of `original` (a template or a live object), named after it, created shown in the
  // active scene (or under `parent`), placed at `position` when given.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                           std::optional<Vec3> position = std::nullopt,
                           std::optional<Quat> rotation = std::nullopt);
  // Takes effect at the end of the frame.
  void Destroy(SceneObject& object);
  // Takes effect at once (moments delivered now; memory freed at the end of the frame).
  void DestroyNow(SceneObject& object);
  // Moves a root object (or the root of its tree) out of its scene so it survives loads.
  void KeepAcrossLoads(SceneObject& object);
  // Survivors first, then the active scene, tree order; skips objects whose destruction is
  // pending or done.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindActive(std::string_view name) const;
  int Count(std::string_view name) const;
  // The first live behaviour whose class is named `typeName`, survivors first; objects whose
  // destruction is pending are skipped, as by Find.
  Behaviour* FindBehaviour(std::string_view typeName) const;
  // Visits every live object, survivors first, tree order.
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

  // Routines and delayed calls (behaviours call these through their own methods).
  void StartRoutine(Behaviour& owner, Routine routine);
  void EndRoutines(Behaviour& owner);
  void CallLater(Behaviour& owner, std::string_view op, double seconds);
  void CancelCalls(Behaviour& owner, std::string_view op);
  bool IsCallPending(const Behaviour& owner, std::string_view op) const;
  size_t RunningRoutines() const;
  // Where routine frames are kept for reuse; freed with the engine.
  RoutineFramePool& FramePool() { return framePool_; }
  void AddTween(std::shared_ptr<Tween> tween);
  // Platform services that keep time of their own (advertising retries, video callbacks) tick
  // once a frame, right after the routines (step 6). Removed when the engine goes.
  void AddTicker(std::function<void()> tick) { tickers_.push_back(std::move(tick)); }
  const std::vector<std::shared_ptr<Tween>>& Tweens() const { return tweens_; }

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
  const std::filesystem::path& DataDir() const { return dataDir_; }
  bool Headless() const { return config_.headless; }

  bool internetReachable = true;
  int screenSleepTimeout = -2;  // the platform default; -1 never sleeps
  int screenWidth = 1280, screenHeight = 720;

  // Registries kept by components as they join and leave the world.
  std::vector<AudioSource*> audioSources;
  std::vector<Collider*> colliders;
  std::vector<Animator*> animators;
  std::vector<Camera*> cameras;
  std::vector<ScrollView*> scrollViews;

  // Engine use: a behaviour became active and enabled without having started.
  void QueueStart(Behaviour& b);
  // Engine use: a collider leaves the registry; its contacts end without an exit.
  void ForgetCollider(Collider& c);
  // Engine use: which behaviours are started and active and enabled, or their tree order, changed.
  void MarkWalksChanged() { walksChanged_ = true; }
  // How many times the frame loop's lists of behaviours have been rebuilt (for benchmarks).
  std::uint64_t WalkRebuilds() const { return walkRebuilds_; }

 private:
  struct RoutineSlot;
  struct DelayedCall;
  struct Contact;

  void BuildAndWalk(int buildIndex);
  void Walk(SceneObject& o);
  void RunStarts();
  void RunContacts();
  template <class Pred>
  void DropContacts(Pred gone);
  void RebuildWalks();
  void CollectWalks(SceneObject& o);
  template <bool kIKPass>
  void RunWalk();
  size_t WalkResumeIndex(const std::vector<Behaviour*>& list, const Behaviour& last);
  void TreePath(const Behaviour& b, std::vector<size_t>& out) const;
  void RunRoutines(bool frameEnd);
  void FreeEndedRoutines();
  void RunDelayedCalls();
  void RunTweens();
  void AdvanceLoads();
  void FinishDestructions();
  void Finalize(SceneObject& o);
  void Sweep();
  void ChangeScene();
  SceneObject* FindIn(const std::vector<std::shared_ptr<SceneObject>>& roots, std::string_view name,
                      bool activeOnly) const;

  EngineConfig config_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  BuildList buildList_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> active_;
  std::optional<int> pendingScene_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::vector<Ref<Behaviour>> starts_, startsRunning_;
  RoutineFramePool framePool_;
  // Every slot ever made; the free ones are listed in freeSlots_.
  std::vector<std::unique_ptr<RoutineSlot>> slots_;
  std::vector<RoutineSlot*> freeSlots_;
  // One queue per kind of wait (indexed by WaitKind), each in start order.
  std::array<std::vector<RoutineSlot*>, 6> waiting_;
  // Scratch of a pass, kept for their memory.
  std::vector<RoutineSlot*> ready_, merged_, finished_, dying_;
  std::array<std::vector<RoutineSlot*>, 6> incoming_;
  std::uint64_t routineOrder_ = 0;
  bool routinesEnded_ = false;
  std::vector<Routine::Handle> dyingFrames_;
  int routinePasses_ = 0;
  std::vector<DelayedCall> calls_;
  std::string firingOp_;
  std::vector<Contact> contacts_;
  std::vector<Collider*> collidersInWorld_;
  std::vector<Bounds> boxes_;  // world boxes of collidersInWorld_, by the same index
  std::uint64_t contactPass_ = 0;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::function<void()>> tickers_;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  // Started, active and enabled behaviours in tree order whose class has a frame update / an
  // inverse-kinematics pass of its own; rebuilt before a walk when walksChanged_ says so.
  std::vector<Behaviour*> frameWalk_, ikWalk_;
  bool walksChanged_ = true;
  std::uint64_t walkRebuilds_ = 0;
  std::vector<size_t> pathA_, pathB_;
  bool needsSweep_ = false;
  Clock clock_;
  InputState input_;
  std::unique_ptr<TouchRouter> touch_;
  TraceLog trace_;
  bool audioPaused_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<WebClient> web_;
  std::mt19937 rng_;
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
void OpenAddress(const std::string& url);  // traced as url.open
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
