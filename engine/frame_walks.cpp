#include "engine/frame_walks.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/scenes.h"

namespace engine {

void FrameWalks::QueueStart(Behaviour& b) {
  Behaviour::EngineAccess::MarkStartQueued(b);
  starts_.push_back(Ref<Behaviour>(b));
}

void FrameWalks::RunStarts() {
  startsRunning_.swap(starts_);
  for (auto& r : startsRunning_) {
    Behaviour* b = r.get();
    if (!b) continue;
    if (!Behaviour::EngineAccess::TakeStart(*b)) continue;
    changed_ = true;
    b->OnStart();
  }
  startsRunning_.clear();
}

void FrameWalks::Collect(const SceneObject& o) {
  if (!o.IsActive() || o.IsDestroyed()) return;
  for (const auto& c : o.Components()) {
    Behaviour* b = c->AsBehaviour();
    if (!b || !b->Started() || !b->IsActiveAndEnabled()) continue;
    if (b->Phases() & Behaviour::kFramePhase) frameWalk_.push_back(b);
    if (b->Phases() & Behaviour::kIKPhase) ikWalk_.push_back(b);
  }
  for (const auto& ch : o.Children()) Collect(*ch);
}

void FrameWalks::Rebuild() {
  changed_ = false;
  ++rebuilds_;
  frameWalk_.clear();
  ikWalk_.clear();
  for (const auto& r : scenes_.Survivors().Roots()) Collect(*r);
  if (const Scene* active = scenes_.Active()) {
    for (const auto& r : active->Roots()) Collect(*r);
  }
}

// Where a behaviour stands in tree order, as a sequence that compares lexicographically: its
// scene (survivors first), one past the index of each ancestor and of its object among their
// siblings from the root down, then 0 (an object's components come before its children) and its
// index among its object's components.
void FrameWalks::TreePath(const Behaviour& b, std::vector<size_t>& out) const {
  out.clear();
  const Scene& survivors = scenes_.Survivors();
  const SceneObject* o = &b.Object();
  const auto& components = o->Components();
  size_t own = components.size();
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == &b) own = i;
  }
  out.push_back(own);
  out.push_back(0);
  for (; o; o = o->Parent()) {
    const auto& siblings = o->Parent()       ? o->Parent()->Children()
                           : o->OwnerScene() ? o->OwnerScene()->Roots()
                                             : survivors.Roots();
    size_t at = siblings.size();
    for (size_t i = 0; i < siblings.size(); ++i) {
      if (siblings[i].get() == o) at = i;
    }
    out.push_back(at + 1);
    if (!o->Parent()) out.push_back(o->OwnerScene() == &survivors ? 0 : 1);
  }
  std::reverse(out.begin(), out.end());
}

size_t FrameWalks::ResumeIndex(const std::vector<Behaviour*>& list, const Behaviour& last) {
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
void FrameWalks::RunWalk() {
  if (changed_) Rebuild();
  const std::vector<Behaviour*>& walk = kIKPass ? ikWalk_ : frameWalk_;
  for (size_t k = 0; k < walk.size();) {
    Behaviour* b = walk[k];
    // Live and enabled implies not destroyed: destruction clears the flag first.
    if (!b->Started() || !b->IsActiveAndEnabled()) {
      ++k;
      continue;
    }
    if constexpr (kIKPass) {
      b->OnIKPass();
    } else {
      b->OnFrame();
    }
    if (changed_) {
      // `b` may have been destroyed, but its memory lasts until the end of the frame.
      Rebuild();
      k = ResumeIndex(walk, *b);
    } else {
      ++k;
    }
  }
}

void FrameWalks::RunFrameUpdates() { RunWalk<false>(); }

void FrameWalks::RunIKPass() { RunWalk<true>(); }

}  // namespace engine
