#include "engine/behaviour.h"

#include <cstdio>
#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "engine/frame_walks.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"

namespace engine {

// A class's own OnFrame / OnIKPass is found by comparing the function a bound call would reach
// with the base class's empty one (g++ documents this conversion of a bound pointer to member
// function). Elsewhere every behaviour is taken to have both, which is always correct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
void Behaviour::DetectPhases() {
  using Fn = void (*)(Behaviour*);
  static Behaviour plain;
  static const Fn baseFrame = (Fn)(plain.*(&Behaviour::OnFrame));
  static const Fn baseIK = (Fn)(plain.*(&Behaviour::OnIKPass));
  phases_ = 0;
  if ((Fn)(this->*(&Behaviour::OnFrame)) != baseFrame) phases_ |= kFramePhase;
  if ((Fn)(this->*(&Behaviour::OnIKPass)) != baseIK) phases_ |= kIKPhase;
}
#pragma GCC diagnostic pop
#else
void Behaviour::DetectPhases() { phases_ = kFramePhase | kIKPhase; }
#endif

void Behaviour::OnStateChanged() {
  // A dying object's last moments come from its destruction alone: a move or hide made during
  // them (a child letting go of its parent in OnDisabled) must not enable it again.
  if (!HasObject() || !Object().IsLive() || Object().IsFinalizing()) return;
  // Every step rereads the state: a moment may change it.
  if (Object().IsActive() && !firstActivated_) {
    firstActivated_ = true;
    OnFirstActivation();
  }
  bool effective = firstActivated_ && Object().IsActive() && Enabled();
  if (effective != liveEnabled_) {
    liveEnabled_ = effective;
    FrameWalks::Current().MarkChanged();
    if (effective) {
      if (!started_ && !startQueued_) FrameWalks::Current().QueueStart(*this);
      OnEnabled();
    } else {
      OnDisabled();
    }
  }
  if (!Object().IsActive()) EndAllRoutines();
}

void Behaviour::StartRoutine(Routine routine) {
  if (!HasObject() || !Object().IsActive() || !Object().IsLive() || Object().IsFinalizing()) return;
  Scheduler::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::EndAllRoutines() {
  if (Scheduler* scheduler = Scheduler::Running()) scheduler->EndRoutines(*this);
}

void Behaviour::CallLater(std::string_view op, double seconds) {
  // A call made while the object is being destroyed could never fire: it is not taken at all.
  if (HasObject() && (Object().IsFinalizing() || Object().IsDestroyed())) return;
  Scheduler::Current().CallLater(*this, op, seconds);
}

void Behaviour::CancelCalls(std::string_view op) { Scheduler::Current().CancelCalls(*this, op); }

void Behaviour::CancelAllCalls() { Scheduler::Current().CancelCalls(*this, {}); }

bool Behaviour::IsCallPending(std::string_view op) const {
  return Scheduler::Current().IsCallPending(*this, op);
}

bool Behaviour::EngineAccess::TakeStart(Behaviour& b) {
  b.startQueued_ = false;
  if (b.started_ || !b.liveEnabled_) return false;
  b.started_ = true;
  return true;
}

bool Behaviour::EngineAccess::TakeDisable(Behaviour& b) {
  if (!b.liveEnabled_) return false;
  b.liveEnabled_ = false;
  return true;
}

bool Behaviour::EngineAccess::TakeDestroyed(Behaviour& b) {
  if (!b.firstActivated_ || b.destroyedMoment_) return false;
  b.destroyedMoment_ = true;
  return true;
}

const Operations& Behaviour::Published() {
  static std::unordered_map<std::type_index, Operations> byClass;
  std::type_index key(typeid(*this));
  auto it = byClass.find(key);
  if (it != byClass.end()) return it->second;
  Operations ops;
  Publish(ops);
  return byClass.emplace(key, std::move(ops)).first->second;
}

void Behaviour::CallOperation(std::string_view op, std::optional<int> arg, SceneObject* objectArg) {
  const Operations::Entry* e = Published().Find(op);
  if (!e) {
    std::fprintf(stderr, "engine: %s publishes no operation named \"%.*s\"\n",
                 std::string(TypeName()).c_str(), static_cast<int>(op.size()), op.data());
    std::abort();
  }
  e->fn(*this, arg.value_or(0), objectArg);
}

}  // namespace engine
