/*
 * Steps the listed tweens by the clock's delta time and erases finished ones in one sweep after
 * the loop.
 */
#include "engine/tween_runner.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/tween.h"

namespace engine {

void TweenRunner::Add(std::shared_ptr<Tween> tween) {
  tween->createdFrame = clock_.Frame();
  tweens_.push_back(std::move(tween));
}

void TweenRunner::Run() {
  // Tweens appended during the loop lie past this count and wait for the next Run.
  size_t n = tweens_.size();
  bool anyDone = false;
  for (size_t i = 0; i < n; ++i) {
    // If Advance adds a tween, the vector may reallocate; this copy keeps the current one valid.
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
  if (anyDone) DropDone();
}

void TweenRunner::KillFor(const SceneObject& object) {
  // Nothing is erased here; that is left to DropDone.
  for (auto& t : tweens_) {
    if (t->target.Weak().lock().get() == &object) t->Kill();
  }
}

void TweenRunner::DropDone() {
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->Done(); });
}

}  // namespace engine
