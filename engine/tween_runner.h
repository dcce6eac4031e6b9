#pragma once
// The tweens in play. They advance in step 8 of a frame by the frame's scaled time; a tween starts
// advancing in the frame after the one it was made in. Done tweens are dropped as they finish.

#include <memory>
#include <vector>

#include "engine/engine_unit.h"

namespace engine {

class Clock;
class SceneObject;
class Tween;

class TweenRunner : public EngineUnit<TweenRunner> {
 public:
  explicit TweenRunner(const Clock& clock) : clock_(clock) {}

  void Add(std::shared_ptr<Tween> tween);
  void Run();
  // Kills every tween that moves `object`.
  void KillFor(const SceneObject& object);
  void DropDone();
  void Clear() { tweens_.clear(); }
  const std::vector<std::shared_ptr<Tween>>& Tweens() const { return tweens_; }

 private:
  const Clock& clock_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
