#pragma once
// The moments the frame loop delivers to behaviours in tree order: the pending starts (step 3),
// the frame updates (step 5) and the inverse-kinematics pass (step 9).
//
// Each walk goes over a flat list of the behaviours that would be called, in tree order
// (survivors first, then the active scene), kept only of those whose class gives that moment a
// body of its own. The order of moments is exactly that of a walk of the tree made at call time:
// - every call rereads the behaviour's live flags, so a behaviour hidden, disabled or destroyed by
//   an earlier call in the same walk (its own object, a later one, an ancestor) is not called;
// - when a call changes which behaviours are live or their order (shows an object, enables a
//   behaviour, reparents), the list is rebuilt and the walk goes on with the first behaviour that
//   now stands after the one just called, as the tree walk would.

#include <cstdint>
#include <vector>

#include "engine/engine_unit.h"
#include "engine/ref.h"

namespace engine {

class Behaviour;
class SceneManager;
class SceneObject;

class FrameWalks : public EngineUnit<FrameWalks> {
 public:
  explicit FrameWalks(const SceneManager& scenes) : scenes_(scenes) {}

  // A behaviour became active and enabled without having started: OnStart in the next step 3.
  void QueueStart(Behaviour& b);
  // Step 3: OnStart for every queued behaviour still active and enabled, in the order queued.
  // Behaviours queued meanwhile start in the next frame.
  void RunStarts();
  // Which behaviours are started and active and enabled, or their tree order, changed.
  void MarkChanged() { changed_ = true; }
  // Step 5: OnFrame.
  void RunFrameUpdates();
  // Step 9: OnIKPass.
  void RunIKPass();
  // How many times the lists have been rebuilt (for benchmarks).
  std::uint64_t Rebuilds() const { return rebuilds_; }

 private:
  void Rebuild();
  void Collect(const SceneObject& o);
  template <bool kIKPass>
  void RunWalk();
  size_t ResumeIndex(const std::vector<Behaviour*>& list, const Behaviour& last);
  void TreePath(const Behaviour& b, std::vector<size_t>& out) const;

  const SceneManager& scenes_;
  std::vector<Ref<Behaviour>> starts_, startsRunning_;
  // Started, active and enabled behaviours in tree order whose class has a frame update / an
  // inverse-kinematics pass of its own; rebuilt before a walk when changed_ says so.
  std::vector<Behaviour*> frameWalk_, ikWalk_;
  bool changed_ = true;
  std::uint64_t rebuilds_ = 0;
  std::vector<size_t> pathA_, pathB_;
};

}  // namespace engine
