#pragma once
// Objects coming into the world and leaving it.
//
// Destroy() takes effect at the end of the frame (step 10); until then the object is skipped by
// Find. DestroyNow() takes effect at once. Either way an object's destruction runs in this order,
// which is what keeps every pointer safe:
//   1 it is marked as finalizing, so no new routine or delayed call is taken for it;
//   2 its children go first, each the same way;
//   3 for each behaviour: its routines end, then OnDisabled (if it was active and enabled), then
//     OnDestroyed (if it was ever activated);
//   4 it is marked destroyed, and each component is detached (leaving its registry);
//   5 its tweens are killed.
// A list being destroyed (an object's children, a scene's roots at a scene change) is never walked
// by index: a moment may take an entry out of it, which would make an index walk skip the next
// one, freeing it with its routines still running. Each destruction instead looks again for the
// first entry still to go (FirstStillToFinalize); an entry that left the list before its turn is
// spared, like a survivor.
// Memory is freed only in the sweep at the end of the frame, routine frames before the objects
// they may point into; a moment running during a destruction therefore never sees freed memory.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class FrameWalks;
class SceneManager;
class SceneObject;
class Scheduler;
class TweenRunner;

class ObjectLifetime {
 public:
  ObjectLifetime(SceneManager& scenes, FrameWalks& walks, Scheduler& scheduler, TweenRunner& tweens)
      : scenes_(scenes), walks_(walks), scheduler_(scheduler), tweens_(tweens) {}

  // Creates an object in the active scene (or under `parent`); during play it is activated at once.
  SceneObject& CreateObject(std::string name, SceneObject* parent);
  // A copy of `original` and its subtree, created shown in the active scene (or under `parent`).
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent,
                           std::optional<Vec3> position, std::optional<Quat> rotation);

  void Destroy(SceneObject& object);
  void DestroyNow(SceneObject& object);
  // Carries out the destruction of `object` (the order above).
  void Finalize(SceneObject& object);
  // The first entry of `list` neither destroyed nor being destroyed, or nullptr: the one the
  // destruction of a list goes on with (see above).
  static SceneObject* FirstStillToFinalize(const std::vector<std::shared_ptr<SceneObject>>& list);
  // Step 10: the destructions asked for, including those asked for meanwhile, then the sweep.
  void FinishDestructions();
  // Frees what the destructions left: ended routine frames, then destroyed objects, done tweens
  // and delayed calls whose behaviour has gone.
  void Sweep();

 private:
  SceneManager& scenes_;
  FrameWalks& walks_;
  Scheduler& scheduler_;
  TweenRunner& tweens_;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  bool needsSweep_ = false;
};

}  // namespace engine
