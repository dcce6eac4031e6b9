/*
 * Holds the scenes in play, decides which one comes next and searches their objects. A load
 * request ends as a build index in pendingScene_, put there at once by LoadScene or by
 * AdvanceLoads when an asynchronous load is ready. TakePendingScene hands that index over once,
 * and BuildActive makes the scene for it. Objects moved to the survivors stand outside this
 * exchange, and searches look through them before the active scene.
 */
#include "engine/scenes.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/behaviour.h"
#include "engine/clock.h"
#include "engine/math.h"

namespace engine {

SceneManager::SceneManager(const Clock& clock)
    : clock_(clock), survivors_(std::make_unique<Scene>("(survivors)", -1)) {
  // Live from the start, so objects moved here go on receiving moments.
  Scene::EngineAccess::SetLive(*survivors_);
}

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
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "engine: no scene named \"%.*s\" in the build list\n",
                 static_cast<int>(name.size()), name.data());
  }
  return i;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
  if (!KnownIndex(buildList_, buildIndex)) return;
  // Overwrites an earlier request: the last call before the change wins.
  pendingScene_ = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
  int i = IndexOrReport(buildList_, name);
  if (i >= 0) LoadScene(i);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<SceneLoad>();
  if (!KnownIndex(buildList_, buildIndex)) return load;  // never done
  load->Begin(buildIndex, clock_.Frame());
  loads_.push_back(load);
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  int i = IndexOrReport(buildList_, name);
  if (i < 0) return std::make_shared<SceneLoad>();  // never done
  return LoadSceneAsync(i);
}

void SceneLoad::Advance(std::uint64_t frame, double realDt) {
  if (done_ || frame <= startFrame_) return;
  // Progress stops at 0.9, not 1. A frame of 0.1 s adds 0.18, so five frames finish the load; the
  // tolerance below catches a sum that rounding leaves just short.
  progress_ = std::min(0.9, progress_ + 0.9 * realDt / 0.5);
  if (progress_ >= 0.9 - kTimeTolerance) {
    progress_ = 0.9;
    done_ = true;
    doneFrame_ = frame;
  }
}

void SceneManager::AdvanceLoads() {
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

namespace {
SceneObject* FindIn(const std::vector<std::shared_ptr<SceneObject>>& objects, std::string_view name,
                    bool activeOnly) {
  for (auto& o : objects) {
    if (o->IsDestroyed() || o->IsDestructionPending()) continue;
    // Skipping the whole branch loses nothing, as nothing under an inactive object is active.
    if (activeOnly && !o->IsActive()) continue;
    if (o->Name() == name) return o.get();
    if (SceneObject* f = FindIn(o->Children(), name, activeOnly)) return f;
  }
  return nullptr;
}
}  // namespace

// Hidden objects are found too, unlike in FindActive.
SceneObject* SceneManager::Find(std::string_view name) const {
  if (SceneObject* f = FindIn(survivors_->Roots(), name, false)) return f;
  return active_ ? FindIn(active_->Roots(), name, false) : nullptr;
}

SceneObject* SceneManager::FindActive(std::string_view name) const {
  if (SceneObject* f = FindIn(survivors_->Roots(), name, true)) return f;
  return active_ ? FindIn(active_->Roots(), name, true) : nullptr;
}

// Objects pending destruction are visited as well; FindBehaviour filters them itself.
void SceneManager::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  struct V {
    static void Run(const std::vector<std::shared_ptr<SceneObject>>& v,
                    const std::function<void(SceneObject&)>& fn) {
      for (size_t i = 0; i < v.size(); ++i) {
        // The callback may change the tree: the index survives a growing list, and the copy keeps
        // the object alive.
        std::shared_ptr<SceneObject> o = v[i];
        if (o->IsDestroyed()) continue;
        fn(*o);
        Run(o->Children(), fn);
      }
    }
  };
  V::Run(survivors_->Roots(), fn);
  if (active_) V::Run(active_->Roots(), fn);
}

int SceneManager::Count(std::string_view name) const {
  int n = 0;
  ForEachObject([&](SceneObject& o) {
    if (o.Name() == name) ++n;
  });
  return n;
}

Behaviour* SceneManager::FindBehaviour(std::string_view typeName) const {
  Behaviour* found = nullptr;
  ForEachObject([&](SceneObject& o) {
    // The walk cannot be stopped early, so after a match the remaining visits do nothing.
    if (found || o.IsDestructionPending()) return;
    for (auto& c : o.Components()) {
      if (auto* b = c->AsBehaviour(); b && b->TypeName() == typeName) {
        found = b;
        return;
      }
    }
  });
  return found;
}

// The whole tree moves, so keeping one child also keeps its ancestors and siblings.
bool SceneManager::KeepAcrossLoads(SceneObject& object) {
  SceneObject* root = &object;
  while (root->Parent()) root = root->Parent();
  if (root->OwnerScene() == survivors_.get()) return false;
  SceneObject::EngineAccess::MoveRootTo(*root, *survivors_);
  return true;
}

std::optional<int> SceneManager::TakePendingScene() {
  std::optional<int> index = std::exchange(pendingScene_, std::nullopt);
  // Without a pending scene the loads in flight must carry on, so they are dropped only on a
  // change.
  if (index) loads_.clear();
  return index;
}

// The index is not checked here; one from TakePendingScene was checked when it was asked for.
Scene& SceneManager::BuildActive(int buildIndex) {
  active_ = std::make_unique<Scene>(buildList_.NameAt(buildIndex), buildIndex);
  buildList_.BuilderAt(buildIndex)(*active_);
  // Set only after the builder ran, so building delivers no moments; the first walk does.
  Scene::EngineAccess::SetLive(*active_);
  return *active_;
}

// Searches and walks read survivors_ unchecked, so none may follow this.
void SceneManager::Clear() {
  active_.reset();
  survivors_.reset();
}

}  // namespace engine
