#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/preference_store.h"
#include "engine/touch_routing.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/web_client.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

struct Engine::RoutineSlot {
  Routine::Handle handle;
  Behaviour* owner = nullptr;  // ended before the owner goes, so never dangling while in use
  std::uint64_t order = 0;     // start order: routines resume in it whatever they wait for
  bool ended = false;
  bool running = false;
  bool resumed = false;  // resumed in the current pass: it leaves its queue after the pass
};

namespace {
size_t QueueOf(WaitKind kind) { return static_cast<size_t>(kind); }
constexpr auto kEarlierStart = [](const auto* a, const auto* b) { return a->order < b->order; };
}  // namespace

struct Engine::DelayedCall {
  Ref<Behaviour> owner;
  std::string op;
  double due = 0;
  bool cancelled = false;
};

// A touching pair; which collider is named first does not matter.
struct Engine::Contact {
  Collider* a;
  Collider* b;
  bool operator==(const Contact& o) const {
    return (a == o.a && b == o.b) || (a == o.b && b == o.a);
  }
};

// ---- Clock --------------------------------------------------------------------------------

void Clock::SetScale(double scale) {
  if (scale < 0) scale = 0;
  if (scale == scale_) return;
  scale_ = scale;
  Trace("timescale", FormatNumber(scale));
}

// ---- Engine -------------------------------------------------------------------------------

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), touch_(std::make_unique<TouchRouter>()), rng_(config_.seed) {
  assert(!g_current && "one engine at a time");
  g_current = this;
  dataDir_ = config_.dataDir;
  if (dataDir_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "swordplay-XXXXXX").string();
    if (char* made = mkdtemp(tmpl.data())) {
      dataDir_ = made;
      ownsDataDir_ = true;
    } else {
      dataDir_ = std::filesystem::temp_directory_path();
    }
  }
  survivors_ = std::make_unique<Scene>("(survivors)", -1);
  survivors_->live_ = true;
}

Engine::~Engine() {
  // Routines first: their frames may refer to behaviours.
  for (auto& r : slots_) {
    if (r->handle) r->handle.destroy();
  }
  for (auto& q : waiting_) q.clear();
  finished_.clear();
  slots_.clear();
  tweens_.clear();
  calls_.clear();
  active_.reset();
  survivors_.reset();
  web_.reset();
  prefs_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  g_current = nullptr;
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
    prefs_ = std::make_unique<PreferenceStore>(dataDir_ / "preferences.json");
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

// ---- Scenes -------------------------------------------------------------------------------

void Engine::Start(int buildIndex) { BuildAndWalk(buildIndex); }

namespace {
// A build index outside the list changes nothing: the scene that plays goes on playing.
bool KnownIndex(const BuildList& list, int buildIndex) {
  if (buildIndex >= 0 && buildIndex < list.Size()) return true;
  std::fprintf(stderr, "engine: no scene at build index %d (the build list holds %d)\n", buildIndex,
               list.Size());
  return false;
}

// The build index of a scene named in the build list, or -1 with a message.
int IndexOrReport(const BuildList& list, std::string_view name) {
  int i = list.IndexOf(name);
  if (i < 0) {
    std::fprintf(stderr, "engine: no scene named \"%.*s\" in the build list\n",
                 static_cast<int>(name.size()), name.data());
  }
  return i;
}
}  // namespace

void Engine::LoadScene(int buildIndex) {
  if (!KnownIndex(buildList_, buildIndex)) return;
  pendingScene_ = buildIndex;
}

void Engine::LoadScene(std::string_view name) {
  int i = IndexOrReport(buildList_, name);
  if (i >= 0) LoadScene(i);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  if (!KnownIndex(buildList_, buildIndex)) return load;  // never done
  load->Begin(buildIndex, clock_.Frame());
  loads_.push_back(load);
  return load;
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  int i = IndexOrReport(buildList_, name);
  if (i < 0) return std::make_shared<SceneLoad>();  // never done
  return LoadSceneAsync(i);
}

void Engine::BuildAndWalk(int buildIndex) {
  active_ = std::make_unique<Scene>(buildList_.NameAt(buildIndex), buildIndex);
  buildList_.BuilderAt(buildIndex)(*active_);
  active_->live_ = true;
  walksChanged_ = true;
  Trace("scene.load", active_->Name());
  // The walk goes over the tree as it was built: an object that moves out of the scene during
  // its own first activation (a survivor) must not make the walk skip the one after it. Objects
  // created during the walk are activated as they are made.
  std::vector<std::shared_ptr<SceneObject>> roots = active_->roots_;
  for (auto& r : roots) Walk(*r);
  FinishDestructions();
}

void Engine::Walk(SceneObject& o) {
  if (o.destroyed_) return;
  o.UpdateActive();
  if (!o.IsActive()) return;
  o.RefreshComponents();
  std::vector<std::shared_ptr<SceneObject>> children = o.children_;
  for (auto& c : children) {
    if (c->parent_ == &o) Walk(*c);
  }
}

void Engine::ChangeScene() {
  int index = *pendingScene_;
  pendingScene_.reset();
  loads_.clear();
  if (active_) {
    for (size_t i = 0; i < active_->roots_.size(); ++i) Finalize(*active_->roots_[i]);
    Sweep();
    active_.reset();
  }
  BuildAndWalk(index);
}

// ---- Objects ------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  assert(active_ || parent);
  Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
  return scene.Create(std::move(name), parent);
}

std::shared_ptr<SceneObject> Engine::CreateTemplate(std::string name) {
  return std::make_shared<SceneObject>(std::move(name));
}

namespace {
std::shared_ptr<SceneObject> CopyTree(const SceneObject& src) {
  auto o = std::make_shared<SceneObject>(src.Name());
  o->SetTag(src.Tag());
  o->SetLocalPosition(src.LocalPosition());
  o->SetLocalRotation(src.LocalRotation());
  o->SetLocalScale(src.LocalScale());
  o->SetShown(src.Shown());
  for (auto& c : src.Components()) o->Attach(c->Clone());
  for (auto& ch : src.Children()) {
    if (ch->IsDestroyed()) continue;
    auto copy = CopyTree(*ch);
    copy->SetParent(o.get());
  }
  return o;
}
}  // namespace

SceneObject& Engine::Instantiate(const SceneObject& original, SceneObject* parent,
                                 std::optional<Vec3> position, std::optional<Quat> rotation) {
  std::shared_ptr<SceneObject> copy = CopyTree(original);
  copy->shown_ = true;
  Scene& scene = parent && parent->scene_ ? *parent->scene_ : *active_;
  copy->SetSceneRecursive(&scene);
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(copy);
  } else {
    scene.roots_.push_back(copy);
  }
  if (position) copy->SetPosition(*position);
  if (rotation) copy->SetRotation(*rotation);
  copy->RefreshSubtree();
  return *copy;
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroyed_ || object.pendingDestroy_) return;
  struct Mark {
    static void Run(SceneObject& o) {
      o.pendingDestroy_ = true;
      for (auto& c : o.children_) Run(*c);
    }
  };
  Mark::Run(object);
  pendingDestroy_.push_back(Ref<SceneObject>(object));
}

void Engine::DestroyNow(SceneObject& object) {
  if (object.destroyed_) return;
  Finalize(object);
}

void Engine::Finalize(SceneObject& o) {
  if (o.destroyed_) return;
  std::shared_ptr<SceneObject> keep = o.shared_from_this();
  bool live = o.IsLive();
  // Marked before any moment runs: a routine or delayed call started from OnDisabled or
  // OnDestroyed (of this object or a child) would otherwise outlive the behaviour it runs on.
  o.finalizing_ = true;
  // Children first leave the world, then the object itself.
  for (size_t i = 0; i < o.children_.size(); ++i) Finalize(*o.children_[i]);
  for (size_t i = 0; i < o.components_.size(); ++i) {
    std::shared_ptr<Component> c = o.components_[i];
    if (auto* b = c->AsBehaviour()) {
      EndRoutines(*b);
      if (live && b->liveEnabled_) {
        b->liveEnabled_ = false;
        walksChanged_ = true;
        b->OnDisabled();
      }
      if (live && b->firstActivated_ && !b->destroyedMoment_) {
        b->destroyedMoment_ = true;
        b->OnDestroyed();
      }
    }
  }
  o.destroyed_ = true;
  o.active_ = false;
  for (auto& c : o.components_) {
    if (c->attached_) {
      c->attached_ = false;
      c->OnDetached();
    }
  }
  Tweens::KillAll(o);
  needsSweep_ = true;
}

void Engine::FinishDestructions() {
  // Destructions requested while finishing others are carried out in the same pass.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    std::weak_ptr<SceneObject> w = pendingDestroy_[i].Weak();
    if (auto p = w.lock()) Finalize(*p);
  }
  pendingDestroy_.clear();
  Sweep();
}

void Engine::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  walksChanged_ = true;  // the lists may name behaviours about to be freed
  // A routine's frame may point into its behaviour: frames go before the objects they serve.
  FreeEndedRoutines();
  struct S {
    static void Run(std::vector<std::shared_ptr<SceneObject>>& v) {
      std::erase_if(v, [](const std::shared_ptr<SceneObject>& o) {
        if (o->destroyed_) {
          o->parent_ = nullptr;
          return true;
        }
        return false;
      });
      for (auto& o : v) Run(o->children_);
    }
  };
  if (active_) S::Run(active_->roots_);
  S::Run(survivors_->roots_);
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->Done(); });
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });
}

void Engine::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == survivors_.get()) return;
  std::shared_ptr<SceneObject> keep = root->shared_from_this();
  if (root->scene_) {
    auto& roots = root->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), keep), roots.end());
  }
  survivors_->roots_.push_back(keep);
  root->SetSceneRecursive(survivors_.get());
  walksChanged_ = true;
}

SceneObject* Engine::FindIn(const std::vector<std::shared_ptr<SceneObject>>& roots,
                            std::string_view name, bool activeOnly) const {
  for (auto& r : roots) {
    if (r->destroyed_ || r->pendingDestroy_) continue;
    if (activeOnly && !r->active_) continue;
    if (r->name_ == name) return r.get();
    if (SceneObject* f = FindIn(r->children_, name, activeOnly)) return f;
  }
  return nullptr;
}

SceneObject* Engine::Find(std::string_view name) const {
  if (SceneObject* f = FindIn(survivors_->roots_, name, false)) return f;
  return active_ ? FindIn(active_->roots_, name, false) : nullptr;
}

SceneObject* Engine::FindActive(std::string_view name) const {
  if (SceneObject* f = FindIn(survivors_->roots_, name, true)) return f;
  return active_ ? FindIn(active_->roots_, name, true) : nullptr;
}

void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  struct V {
    static void Run(const std::vector<std::shared_ptr<SceneObject>>& v,
                    const std::function<void(SceneObject&)>& fn) {
      for (size_t i = 0; i < v.size(); ++i) {
        std::shared_ptr<SceneObject> o = v[i];
        if (o->destroyed_) continue;
        fn(*o);
        Run(o->children_, fn);
      }
    }
  };
  V::Run(survivors_->roots_, fn);
  if (active_) V::Run(active_->roots_, fn);
}

int Engine::Count(std::string_view name) const {
  int n = 0;
  ForEachObject([&](SceneObject& o) {
    if (o.Name() == name) ++n;
  });
  return n;
}

Behaviour* Engine::FindBehaviour(std::string_view typeName) const {
  Behaviour* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    if (found || o.pendingDestroy_) return;
    for (auto& c : o.components_) {
      if (auto* b = c->AsBehaviour(); b && b->TypeName() == typeName) {
        found = b;
        return;
      }
    }
  });
  return found;
}

// ---- Routines and delayed calls -----------------------------------------------------------

void Engine::QueueStart(Behaviour& b) {
  b.startQueued_ = true;
  starts_.push_back(Ref<Behaviour>(b));
}

// ---- The routine scheduler ------------------------------------------------------------------
//
// Every routine that has not been freed stands in exactly one queue, the one of the kind of wait
// it is in, in start order. A pass takes the routines whose wait is over from the queues it serves,
// resumes them in start order (so the order is the same as one list scanned in start order), and
// only after the pass moves each resumed routine to the queue of its new wait. Frames are freed
// only when something ended, and never from inside a pass.

void Engine::StartRoutine(Behaviour& owner, Routine routine) {
  // Slots are reused: starting routines during play allocates nothing once warm.
  RoutineSlot* s;
  if (freeSlots_.empty()) {
    slots_.push_back(std::make_unique<RoutineSlot>());
    s = slots_.back().get();
  } else {
    s = freeSlots_.back();
    freeSlots_.pop_back();
    *s = RoutineSlot{};
  }
  s->handle = routine.Release();
  s->owner = &owner;
  s->order = ++routineOrder_;
  // In the queue of no wait while it first runs, so that ending its owner's routines finds it.
  auto& none = waiting_[QueueOf(WaitKind::None)];
  none.push_back(s);
  // Runs at once up to its first wait.
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle.done() || s->ended) {
    routinesEnded_ = true;
    return;  // stays until the next free, as a finished routine always has
  }
  WaitKind kind = s->handle.promise().wait;
  if (kind == WaitKind::None) return;
  // Routines it started meanwhile stand after it in start order, here and in the other queues.
  none.erase(std::find(none.rbegin(), none.rend(), s).base() - 1);
  auto& q = waiting_[QueueOf(kind)];
  q.insert(std::upper_bound(q.begin(), q.end(), s, kEarlierStart), s);
}

void Engine::EndRoutines(Behaviour& owner) {
  for (auto& q : waiting_) {
    for (RoutineSlot* s : q) {
      if (s->owner == &owner && !s->ended) {
        s->ended = true;
        routinesEnded_ = true;
      }
    }
  }
}

size_t Engine::RunningRoutines() const {
  size_t n = 0;
  for (auto& q : waiting_) {
    for (const RoutineSlot* s : q) n += (!s->ended && !s->handle.done()) ? 1 : 0;
  }
  return n;
}

void Engine::RunRoutines(bool frameEnd) {
  // Routines started or ended during this pass are taken up in the next: the pass works on the
  // routines ready when it begins. Only an operation can become done during the pass, so those
  // waits are read again as each routine's turn comes, as a scan of every routine would.
  ready_.clear();
  int queuesTaken = 0;
  auto take = [this, &queuesTaken](WaitKind kind, auto ready) {
    const auto& q = waiting_[QueueOf(kind)];
    if (q.empty()) return;
    size_t before = ready_.size(), n = before;
    ready_.resize(before + q.size());
    for (RoutineSlot* s : q) {
      if (!s->ended && !s->running && ready(s->handle.promise())) ready_[n++] = s;
    }
    ready_.resize(n);
    if (n > before) ++queuesTaken;
  };
  if (frameEnd) {
    take(WaitKind::FrameEnd, [](const RoutinePromise&) { return true; });
  } else {
    const double scaled = clock_.Time(), real = clock_.RealTime();
    const std::uint64_t frame = clock_.Frame();
    take(WaitKind::None, [](const RoutinePromise&) { return true; });
    take(WaitKind::Scaled,
         [scaled](const RoutinePromise& p) { return TimeReached(scaled, p.until); });
    take(WaitKind::Real, [real](const RoutinePromise& p) { return TimeReached(real, p.until); });
    take(WaitKind::NextFrame, [frame](const RoutinePromise& p) { return frame > p.frame; });
    take(WaitKind::Operation, [](const RoutinePromise&) { return true; });
  }
  if (ready_.empty()) {
    FreeEndedRoutines();
    return;
  }
  if (queuesTaken > 1) std::sort(ready_.begin(), ready_.end(), kEarlierStart);

  ++routinePasses_;
  for (size_t i = 0; i < ready_.size(); ++i) {
    RoutineSlot* s = ready_[i];
    if (s->ended || s->handle.done()) continue;
    auto& p = s->handle.promise();
    if (p.wait == WaitKind::Operation && p.operation && !p.operation->IsDone()) continue;
    p.wait = WaitKind::None;
    p.operation.reset();
    s->resumed = true;
    s->running = true;
    s->handle.resume();
    s->running = false;
  }
  --routinePasses_;

  // The resumed routines leave their queues and join the queue of their new wait, each queue
  // kept in start order; those that finished or were ended wait to be freed.
  for (auto& q : waiting_) std::erase_if(q, [](const RoutineSlot* s) { return s->resumed; });
  for (RoutineSlot* s : ready_) {
    if (!s->resumed) continue;
    s->resumed = false;
    if (s->ended || s->handle.done()) {
      finished_.push_back(s);
      routinesEnded_ = true;
    } else {
      incoming_[QueueOf(s->handle.promise().wait)].push_back(s);
    }
  }
  for (size_t k = 0; k < waiting_.size(); ++k) {
    if (incoming_[k].empty()) continue;
    if (waiting_[k].empty()) {
      waiting_[k].swap(incoming_[k]);
      continue;
    }
    merged_.resize(waiting_[k].size() + incoming_[k].size());
    std::merge(waiting_[k].begin(), waiting_[k].end(), incoming_[k].begin(), incoming_[k].end(),
               merged_.begin(), kEarlierStart);
    waiting_[k].swap(merged_);
    incoming_[k].clear();
  }
  FreeEndedRoutines();
}

void Engine::FreeEndedRoutines() {
  // Frames are freed only with control back in the scheduler, never from inside a pass.
  if (routinePasses_ > 0 || !routinesEnded_) return;
  routinesEnded_ = false;
  auto gone = [](const RoutineSlot* s) { return !s->running && (s->ended || s->handle.done()); };
  for (auto& q : waiting_) {
    for (RoutineSlot* s : q) {
      if (gone(s)) finished_.push_back(s);
    }
    std::erase_if(q, gone);
  }
  // A routine still running (freed from inside its own first run) is taken up next time.
  size_t kept = 0;
  for (RoutineSlot* s : finished_) {
    if (s->running) {
      finished_[kept++] = s;
      routinesEnded_ = true;
    } else {
      dying_.push_back(s);
    }
  }
  finished_.resize(kept);
  // In start order, as one list scanned from the front frees them.
  std::sort(dying_.begin(), dying_.end(), kEarlierStart);
  for (RoutineSlot* s : dying_) {
    dyingFrames_.push_back(std::exchange(s->handle, {}));
    freeSlots_.push_back(s);
  }
  dying_.clear();
  // Destroyed once out of the queues: a frame's locals may reach the engine as they go.
  for (size_t i = 0; i < dyingFrames_.size(); ++i) dyingFrames_[i].destroy();
  dyingFrames_.clear();
}

void Engine::CallLater(Behaviour& owner, std::string_view op, double seconds) {
  calls_.push_back(
      DelayedCall{Ref<Behaviour>(owner), std::string(op), clock_.Time() + seconds, false});
}

void Engine::CancelCalls(Behaviour& owner, std::string_view op) {
  for (auto& c : calls_) {
    if (c.owner == &owner && (op.empty() || c.op == op)) c.cancelled = true;
  }
}

bool Engine::IsCallPending(const Behaviour& owner, std::string_view op) const {
  for (auto& c : calls_) {
    if (c.owner == &owner && !c.cancelled && (op.empty() || c.op == op)) return true;
  }
  return false;
}

void Engine::RunDelayedCalls() {
  if (clock_.Scale() == 0) return;
  size_t n = calls_.size();
  bool fired = false;
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled || !TimeReached(clock_.Time(), calls_[i].due)) continue;
    calls_[i].cancelled = true;
    fired = true;
    Behaviour* b = calls_[i].owner.get();
    firingOp_.assign(calls_[i].op);  // the list may grow during the call; reuses its memory
    if (b) b->CallOperation(firingOp_);
  }
  if (fired) {
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  }
}

void Engine::AddTween(std::shared_ptr<Tween> tween) {
  tween->createdFrame = clock_.Frame();
  tweens_.push_back(std::move(tween));
}

void Engine::RunTweens() {
  size_t n = tweens_.size();
  bool anyDone = false;
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<Tween> t = tweens_[i];
    if (t->Done()) {
      anyDone = true;
      continue;
    }
    // A tween created in this frame starts advancing in the next.
    if (t->createdFrame >= clock_.Frame()) continue;
    t->Advance(clock_.DeltaTime());
    anyDone = anyDone || t->Done();
  }
  if (anyDone) std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->Done(); });
}

// ---- The frame ----------------------------------------------------------------------------

void Engine::RunStarts() {
  startsRunning_.swap(starts_);
  for (auto& r : startsRunning_) {
    Behaviour* b = r.get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->liveEnabled_) continue;
    b->started_ = true;
    walksChanged_ = true;
    b->OnStart();
  }
  startsRunning_.clear();
}

// Removes the contacts for which `gone` holds, keeping each collider's count of contacts.
template <class Pred>
void Engine::DropContacts(Pred gone) {
  std::erase_if(contacts_, [&gone](const Contact& k) {
    if (!gone(k)) return false;
    --k.a->contacts_;
    --k.b->contacts_;
    return true;
  });
}

void Engine::ForgetCollider(Collider& c) {
  std::erase(colliders, &c);
  if (c.contacts_ > 0) {
    DropContacts([&c](const Contact& k) { return k.a == &c || k.b == &c; });
  }
}

void Engine::RunContacts() {
  ++contactPass_;
  collidersInWorld_.clear();
  for (Collider* c : colliders) {
    if (c->InWorld()) {
      c->inWorldPass_ = contactPass_;
      collidersInWorld_.push_back(c);
    }
  }
  // Contacts of colliders that left the world end without an exit.
  DropContacts([this](const Contact& k) {
    return k.a->inWorldPass_ != contactPass_ || k.b->inWorldPass_ != contactPass_;
  });

  // Every box is worked out once, and again for every collider after a contact moment ran: a
  // moment may move, hide or destroy anything, and the pairs after it see the world as it left it.
  auto refreshBoxes = [this] {
    boxes_.resize(collidersInWorld_.size());
    for (size_t i = 0; i < collidersInWorld_.size(); ++i) {
      if (collidersInWorld_[i]->InWorld()) boxes_[i] = collidersInWorld_[i]->CachedWorldBounds();
    }
  };
  refreshBoxes();
  bool momentRan = false;

  auto deliver = [](Collider& self, Collider& other, int kind) {
    SceneObject& o = self.Object();
    for (size_t i = 0; i < o.Components().size(); ++i) {
      std::shared_ptr<Component> keep = o.Components()[i];
      auto* b = keep->AsBehaviour();
      if (!b || !b->IsActiveAndEnabled()) continue;
      if (kind == 0) b->OnVolumeEnter(other);
      if (kind == 1) b->OnVolumeExit(other);
      if (kind == 2) b->OnCollision(other);
    }
  };

  for (size_t i = 0; i < collidersInWorld_.size(); ++i) {
    for (size_t j = i + 1; j < collidersInWorld_.size(); ++j) {
      Collider* a = collidersInWorld_[i];
      Collider* b = collidersInWorld_[j];
      if (momentRan) {
        // A contact moment may have removed colliders from the world: a pair is taken up only
        // while both its colliders are still in it.
        if (!a->InWorld()) break;
        if (!b->InWorld()) continue;
      }
      if (&a->Object() == &b->Object()) continue;
      // Moments go out in the order the colliders joined the world, the same on every run.
      bool trigger = a->isTrigger || b->isTrigger;
      if (!trigger && !a->Object().HasRigidBody() && !b->Object().HasRigidBody()) continue;
      bool touching = boxes_[i].Overlaps(boxes_[j]);
      Contact key{a, b};
      // Most colliders touch nothing: the list is searched only for two that touch something.
      auto it = a->contacts_ > 0 && b->contacts_ > 0
                    ? std::find(contacts_.begin(), contacts_.end(), key)
                    : contacts_.end();
      bool had = it != contacts_.end();
      if (touching && !had) {
        contacts_.push_back(key);
        ++a->contacts_;
        ++b->contacts_;
        int kind = trigger ? 0 : 2;
        deliver(*a, *b, kind);
        if (a->InWorld() && b->InWorld()) deliver(*b, *a, kind);
      } else if (!touching && had) {
        contacts_.erase(it);
        --a->contacts_;
        --b->contacts_;
        if (!trigger) continue;  // solid contacts end without a moment
        deliver(*a, *b, 1);
        if (a->InWorld() && b->InWorld()) deliver(*b, *a, 1);
      } else {
        continue;
      }
      momentRan = true;
      refreshBoxes();
      if (!a->InWorld()) break;
    }
  }
}

// ---- The walks: frame updates and the inverse-kinematics pass ------------------------------
//
// Each walk goes over a flat list of the behaviours that would be called, in tree order
// (survivors first, then the active scene). The order of moments is exactly that of a walk of the
// tree made at call time:
// - every call rereads the behaviour's live flags, so a behaviour hidden, disabled or destroyed by
//   an earlier call in the same walk (its own object, a later one, an ancestor) is not called;
// - when a call changes which behaviours are live or their order (shows an object, enables a
//   behaviour, reparents), the list is rebuilt and the walk goes on with the first behaviour that
//   now stands after the one just called, as the tree walk would.

void Engine::CollectWalks(SceneObject& o) {
  if (!o.active_ || o.destroyed_) return;
  for (const auto& c : o.components_) {
    Behaviour* b = c->AsBehaviour();
    if (!b || !b->started_ || !b->liveEnabled_) continue;
    if (b->phases_ & Behaviour::kFramePhase) frameWalk_.push_back(b);
    if (b->phases_ & Behaviour::kIKPhase) ikWalk_.push_back(b);
  }
  for (const auto& ch : o.children_) CollectWalks(*ch);
}

void Engine::RebuildWalks() {
  walksChanged_ = false;
  ++walkRebuilds_;
  frameWalk_.clear();
  ikWalk_.clear();
  for (const auto& r : survivors_->roots_) CollectWalks(*r);
  if (active_) {
    for (const auto& r : active_->roots_) CollectWalks(*r);
  }
}

// Where a behaviour stands in tree order, as a sequence that compares lexicographically: its
// scene (survivors first), one past the index of each ancestor and of its object among their
// siblings from the root down, then 0 (an object's components come before its children) and its
// index among its object's components.
void Engine::TreePath(const Behaviour& b, std::vector<size_t>& out) const {
  out.clear();
  const SceneObject* o = &b.Object();
  size_t own = o->components_.size();
  for (size_t i = 0; i < o->components_.size(); ++i) {
    if (o->components_[i].get() == &b) own = i;
  }
  out.push_back(own);
  out.push_back(0);
  for (; o; o = o->parent_) {
    const auto& siblings = o->parent_  ? o->parent_->children_
                           : o->scene_ ? o->scene_->roots_
                                       : survivors_->roots_;
    size_t at = siblings.size();
    for (size_t i = 0; i < siblings.size(); ++i) {
      if (siblings[i].get() == o) at = i;
    }
    out.push_back(at + 1);
    if (!o->parent_) out.push_back(o->scene_ == survivors_.get() ? 0 : 1);
  }
  std::reverse(out.begin(), out.end());
}

size_t Engine::WalkResumeIndex(const std::vector<Behaviour*>& list, const Behaviour& last) {
  TreePath(last, pathA_);
  // The list is in tree order: the first entry standing after `last`.
  size_t lo = 0, hi = list.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    TreePath(*list[mid], pathB_);
    if (std::lexicographical_compare(pathA_.begin(), pathA_.end(), pathB_.begin(), pathB_.end())) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

template <bool kIKPass>
void Engine::RunWalk() {
  if (walksChanged_) RebuildWalks();
  const std::vector<Behaviour*>& walk = kIKPass ? ikWalk_ : frameWalk_;
  for (size_t k = 0; k < walk.size();) {
    Behaviour* b = walk[k];
    // Live and enabled implies not destroyed: destruction clears the flag first.
    if (!b->started_ || !b->liveEnabled_) {
      ++k;
      continue;
    }
    if constexpr (kIKPass) {
      b->OnIKPass();
    } else {
      b->OnFrame();
    }
    if (walksChanged_) {
      // `b` may have been destroyed, but its memory lasts until the end of the frame.
      RebuildWalks();
      k = WalkResumeIndex(walk, *b);
    } else {
      ++k;
    }
  }
}

void SceneLoad::Advance(std::uint64_t frame, double realDt) {
  if (done_ || frame <= startFrame_) return;
  progress_ = std::min(0.9, progress_ + 0.9 * realDt / 0.5);
  if (progress_ >= 0.9 - kTimeTolerance) {
    progress_ = 0.9;
    done_ = true;
    doneFrame_ = frame;
  }
}

void Engine::AdvanceLoads() {
  for (size_t i = 0; i < loads_.size(); ++i) {
    SceneLoad& l = *loads_[i];
    if (l.IsDone()) {
      // The old scene saw the load done for one frame; now the new one replaces it.
      if (l.ReadyToReplace(clock_.Frame()) && !pendingScene_) pendingScene_ = l.BuildIndex();
      continue;
    }
    l.Advance(clock_.Frame(), clock_.RealDeltaTime());
  }
}

void Engine::Step(double realDt) {
  if (quit_) return;
  // 1. clock
  clock_.Advance(realDt);
  // 2. input
  input_.BeginFrame();
  for (size_t i = 0; i < scrollViews.size(); ++i) {
    ScrollView* v = scrollViews[i];
    if (v->HasObject() && v->Object().IsActive() && v->Object().IsLive() && v->Enabled()) {
      v->ApplyPointer(input_.PointerHeld(), input_.PointerPressed(), input_.PointerPosition());
    }
  }
  // After the scroll views: a press that became a drag gives no click.
  touch_->OnInputStep(*this);
  // 3. pending starts
  RunStarts();
  // 4. contacts
  RunContacts();
  // 5. frame updates
  RunWalk<false>();
  // 6. routines
  RunRoutines(false);
  for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i]();
  // 7. delayed calls
  RunDelayedCalls();
  // 8. tweens
  RunTweens();
  // 9. animators, audio, inverse kinematics
  for (size_t i = 0; i < animators.size(); ++i) animators[i]->Advance(clock_.DeltaTime());
  for (size_t i = 0; i < audioSources.size(); ++i) {
    audioSources[i]->Advance(clock_.RealDeltaTime(), audioPaused_);
  }
  RunWalk<true>();
  // 10. end of frame
  RunRoutines(true);
  AdvanceLoads();
  FinishDestructions();
  if (web_) web_->Pump(config_.headless);
  if (pendingScene_) ChangeScene();
  if (quitRequested_) Quit();
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  ForEachObject([](SceneObject& o) {
    if (!o.IsLive()) return;
    for (size_t i = 0; i < o.Components().size(); ++i) {
      auto* b = o.Components()[i]->AsBehaviour();
      if (b && b->firstActivated_) b->OnQuit();
    }
  });
  Trace("quit");
}

}  // namespace engine
