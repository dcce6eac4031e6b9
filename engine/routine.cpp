/*
 * Records what each suspended routine waits for and recycles the memory of coroutine frames. An
 * await_suspend writes the wait kind and its deadline, frame or operation into the promise, and
 * Ready later tests these against the times and frame number passed in. Nothing here resumes a
 * routine.
 */
#include "engine/routine.h"

#include <cstdio>
#include <exception>
#include <new>

#include "engine/clock.h"
#include "engine/math.h"
#include "engine/scheduler.h"

namespace engine {

RoutineFramePool::~RoutineFramePool() {
  for (auto& list : free_) {
    for (void* p : list) ::operator delete(p);
  }
}

void* RoutineFramePool::Allocate(RoutineFramePool* pool, std::size_t size) {
  // Rounds up: 65 bytes gives class 2, a 128-byte block. From 4033 bytes the class is 64, beyond
  // the lists, so the heap serves it.
  std::size_t cls = (size + kStep - 1) / kStep;
  if (cls >= kClasses) return ::operator new(size);
  if (pool && !pool->free_[cls].empty()) {
    void* p = pool->free_[cls].back();
    pool->free_[cls].pop_back();
    return p;
  }
  const std::size_t bytes = cls * kStep;  // the whole class, so the block fits any size in it
  return ::operator new(bytes);
}

void RoutineFramePool::Free(RoutineFramePool* pool, void* p, std::size_t size) {
  // Must round as Allocate does, or a block could join a list whose size it does not have.
  std::size_t cls = (size + kStep - 1) / kStep;
  if (pool && cls < kClasses) {
    pool->free_[cls].push_back(p);
    return;
  }
  ::operator delete(p);
}

void* RoutinePromise::operator new(std::size_t size) {
  Scheduler* s = Scheduler::Running();
  return RoutineFramePool::Allocate(s ? &s->FramePool() : nullptr, size);
}

void RoutinePromise::operator delete(void* p, std::size_t size) {
  Scheduler* s = Scheduler::Running();
  RoutineFramePool::Free(s ? &s->FramePool() : nullptr, p, size);
}

void RoutinePromise::unhandled_exception() {
  try {
    // Rethrows the exception in flight to learn its type; returning normally then takes the
    // coroutine to its final suspend.
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "engine: a routine ended with an error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "engine: a routine ended with an unknown error\n");
  }
}

bool RoutinePromise::Ready(double scaledTime, double realTime, std::uint64_t frameNumber) const {
  switch (wait) {
    case WaitKind::None:
      return true;
    case WaitKind::Scaled:
      return TimeReached(scaledTime, until);
    case WaitKind::Real:
      return TimeReached(realTime, until);
    case WaitKind::NextFrame:
      // Strictly later: a wait begun in frame 7 ends in frame 8, not within 7.
      return frameNumber > frame;
    case WaitKind::FrameEnd:
      return false;  // taken up at the end of the frame only
    case WaitKind::Operation:
      // A null operation counts as done, so the routine cannot hang on it.
      return operation ? operation->IsDone() : true;
  }
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Scaled;
  p.until = Clock::Current().Time() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Real;
  p.until = Clock::Current().RealTime() + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::NextFrame;
  p.frame = Clock::Current().Frame();
}

void WaitFrameEnd::await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::FrameEnd; }

void WaitFor::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Operation;
  // The shared copy keeps the operation alive while the routine waits.
  p.operation = operation;
}

}  // namespace engine
