#pragma once
// The scheduler of routines and delayed calls.
//
// Routines resume in step 6 of a frame (those whose wait is over) and in step 10 (those waiting
// for the end of the frame), always in the order they were started. Delayed calls fire in step 7,
// in the order they were made, on scaled time. Both belong to a behaviour: ending its routines and
// cancelling its calls is how the behaviour's object leaves them behind when it goes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_unit.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {

class Behaviour;
class Clock;

class Scheduler : public EngineUnit<Scheduler> {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  // Destroys the frames of the routines still held: they may refer to behaviours, so the engine
  // calls this before it frees any object. Clears the delayed calls after.
  void Clear();

  // Routines.
  // Runs the routine at once up to its first wait.
  void StartRoutine(Behaviour& owner, Routine routine);
  // Ends every routine of `owner`; their frames are freed later, never from inside a pass.
  void EndRoutines(Behaviour& owner);
  size_t RunningRoutines() const;
  // Resumes the routines whose wait is over (frameEnd: those waiting for the end of the frame).
  void RunRoutines(bool frameEnd);
  // Frees the frames of routines that finished or were ended, unless a pass is running.
  void FreeEndedRoutines();
  // Where routine frames are kept for reuse; freed with the scheduler.
  RoutineFramePool& FramePool() { return framePool_; }

  // Delayed calls.
  void CallLater(Behaviour& owner, std::string_view op, double seconds);
  // An empty `op` cancels every call of `owner`.
  void CancelCalls(Behaviour& owner, std::string_view op);
  bool IsCallPending(const Behaviour& owner, std::string_view op) const;
  // Fires the calls that are due, never while the time scale is 0.
  void RunDelayedCalls();
  // Forgets cancelled calls and those whose behaviour has gone.
  void DropDeadCalls();

 private:
  struct RoutineSlot;
  struct DelayedCall {
    Ref<Behaviour> owner;
    std::string op;
    double due = 0;
    bool cancelled = false;
  };

  const Clock& clock_;
  // Declared first, so freed last: every frame below goes back to it.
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
};

}  // namespace engine
