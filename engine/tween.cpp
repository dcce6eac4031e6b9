/*
 * Interpolates an object's position, rotation or scale from a start to a target. The factories
 * fill in a tween and hand it to the runner; Advance then adds time, waits out the delay, lets
 * Begin capture the start once and has Apply write the new state. When a round ends, Advance
 * prepares the next one or finishes and calls onComplete. Mask, target and duration must be set
 * before Begin runs, since it derives the end values and the length from them.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/tween_runner.h"

namespace engine {

Vec3 Tween::Current() const {
  SceneObject& o = *target;
  switch (kind) {
    case Kind::Move:
      return local ? o.LocalPosition() : o.Position();
    case Kind::Rotate:
      return local ? o.LocalEuler() : o.Euler();
    case Kind::Scale:
      return o.LocalScale();
  }
  return Vec3(0.0f);
}

void Tween::Begin() {
  begun_ = true;
  // Read now, not at creation, so a delayed tween starts from where the object is when the delay
  // ends.
  from_ = Current();
  for (int i = 0; i < 3; ++i) {
    // A component that is masked off gets its start as its target, so it stays constant and adds
    // nothing to the distance below.
    if (!mask[i]) to[i] = from_[i];
  }
  if (kind == Kind::Rotate && rotateMode == RotateMode::Shortest) {
    SceneObject& o = *target;
    qFrom_ = local ? o.LocalRotation() : o.Rotation();
    qTo_ = EulerToQuat(to);
  }
  length_ = duration;
  // Turns a speed into a length: 10 units at 5 per second last 2 seconds. For quaternions, a dot
  // product of 0.7071 gives 2 * 45 = 90 degrees; the cap at 1 keeps a rounding excess from making
  // acos return NaN.
  if (speedBased) {
    // The angle of the path the slerp takes: q and -q are one orientation, so the short way.
    float distance =
        kind == Kind::Rotate && rotateMode == RotateMode::Shortest
            ? glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(qFrom_, qTo_)))))
            : glm::length(to - from_);
    length_ = duration > 0 ? distance / duration : 0;
  }
}

void Tween::Apply(float t) {
  SceneObject& o = *target;
  if (kind == Kind::Rotate && rotateMode == RotateMode::Shortest) {
    Quat q = glm::slerp(qFrom_, qTo_, t);
    if (local) {
      o.SetLocalRotation(q);
    } else {
      o.SetRotation(q);
    }
    return;
  }
  Vec3 v = from_ + (to - from_) * t;
  switch (kind) {
    case Kind::Move:
      if (local) {
        o.SetLocalPosition(v);
      } else {
        o.SetPosition(v);
      }
      break;
    case Kind::Rotate:
      if (local) {
        o.SetLocalEuler(v);
      } else {
        o.SetEuler(v);
      }
      break;
    case Kind::Scale:
      o.SetLocalScale(v);
      break;
  }
}

void Tween::Advance(double dt) {
  if (Done()) return;
  if (!target) {
    // The object has gone, so the tween ends without calling onComplete.
    killed = true;
    return;
  }
  elapsed_ += dt;
  if (!TimeReached(elapsed_, delay)) return;
  if (!begun_) Begin();
  double run = elapsed_ - delay;
  // A length of 0 ends the round at once with t = 1, which also avoids dividing by it.
  bool end = length_ <= 0 || TimeReached(run, length_);
  Apply(end ? 1.0f : static_cast<float>(run / length_));
  if (!end) return;
  // A positive count holds the rounds left, this one included: 3 becomes 2, then 1, and the third
  // end finishes. The delay is not repeated: with delay 1, length 2 and 3.1 elapsed, the next
  // round resumes at 1.1.
  if (loops < 0 || loops > 1) {
    if (loops > 0) --loops;
    if (loopType == TweenLoop::PingPong) {
      std::swap(from_, to);
      std::swap(qFrom_, qTo_);
    } else {
      if (kind == Kind::Rotate && rotateMode == RotateMode::Shortest) {
        SceneObject& o = *target;
        local ? o.SetLocalRotation(qFrom_) : o.SetRotation(qFrom_);
      }
    }
    // The overshoot carries into the next round.
    elapsed_ = delay + (run - length_);
    return;
  }
  finished = true;
  if (onComplete) {
    // finished is set and the callback moved to a local first, so the callback sees Done() as true
    // and may replace onComplete while it runs.
    auto fn = std::move(onComplete);
    fn();
  }
}

namespace Tweens {

namespace {
std::shared_ptr<Tween> Make(SceneObject& o, Tween::Kind kind, Vec3 to, double duration,
                            bool local) {
  auto t = std::make_shared<Tween>();
  t->target = Ref<SceneObject>(o);
  t->kind = kind;
  t->to = to;
  t->duration = duration;
  t->local = local;
  TweenRunner::Current().Add(t);
  return t;
}
}  // namespace

std::shared_ptr<Tween> Move(SceneObject& o, Vec3 target, double duration, bool local) {
  return Make(o, Tween::Kind::Move, target, duration, local);
}

std::shared_ptr<Tween> MoveAxis(SceneObject& o, int axis, float target, double duration,
                                bool local) {
  // The zeros on the other axes are placeholders that Begin replaces through the mask.
  Vec3 to(0.0f);
  to[axis] = target;
  auto t = Make(o, Tween::Kind::Move, to, duration, local);
  for (int i = 0; i < 3; ++i) t->mask[i] = i == axis;
  return t;
}

std::shared_ptr<Tween> Rotate(SceneObject& o, Vec3 eulerTarget, double duration, bool local,
                              RotateMode mode) {
  auto t = Make(o, Tween::Kind::Rotate, eulerTarget, duration, local);
  t->rotateMode = mode;
  return t;
}

std::shared_ptr<Tween> RotateAxis(SceneObject& o, int axis, float degrees, double duration,
                                  bool local) {
  Vec3 to(0.0f);
  to[axis] = degrees;
  auto t = Make(o, Tween::Kind::Rotate, to, duration, local);
  // The mask works on Euler components, and by value a turn from 0 to 720 makes two full spins,
  // where the shortest path would not move.
  t->rotateMode = RotateMode::Euler;
  for (int i = 0; i < 3; ++i) t->mask[i] = i == axis;
  return t;
}

std::shared_ptr<Tween> Scale(SceneObject& o, Vec3 target, double duration) {
  return Make(o, Tween::Kind::Scale, target, duration, true);
}

std::shared_ptr<Tween> ScaleXY(SceneObject& o, Vec2 target, double duration) {
  auto t = Make(o, Tween::Kind::Scale, Vec3(target, 0.0f), duration, true);
  t->mask[2] = false;
  return t;
}

void KillAll(SceneObject& o) {
  if (TweenRunner* runner = TweenRunner::Running()) runner->KillFor(o);
}

int CountFor(const SceneObject& o) {
  int n = 0;
  for (auto& t : TweenRunner::Current().Tweens()) {
    // Tweens still waiting out their delay count too.
    if (!t->Done() && t->target.get() == &o) ++n;
  }
  return n;
}

}  // namespace Tweens

}  // namespace engine
