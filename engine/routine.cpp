#include "engine/routine.h"

#include <cstdio>
#include <exception>
#include <new>
#include <vector>

#include "engine/engine.h"

namespace engine {

namespace {

// Free lists of coroutine frames by size class (64-byte steps up to 4 KiB). Main thread only.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;
std::vector<void*>& FreeList(std::size_t cls) {
  static std::vector<void*> lists[kClasses];
  return lists[cls];
}

}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
  std::size_t cls = (size + kStep - 1) / kStep;
  if (cls < kClasses) {
    auto& list = FreeList(cls);
    if (!list.empty()) {
      void* p = list.back();
      list.pop_back();
      return p;
    }
    const std::size_t bytes = cls * kStep;  // the whole class, so the block fits any size in it
    return ::operator new(bytes);
  }
  return ::operator new(size);
}

void RoutinePromise::operator delete(void* p, std::size_t size) {
  std::size_t cls = (size + kStep - 1) / kStep;
  if (cls < kClasses) {
    FreeList(cls).push_back(p);
    return;
  }
  ::operator delete(p);
}

void RoutinePromise::unhandled_exception() {
  try {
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
      return frameNumber > frame;
    case WaitKind::FrameEnd:
      return false;  // taken up at the end of the frame only
    case WaitKind::Operation:
      return operation ? operation->IsDone() : true;
  }
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Scaled;
  p.until = Engine::Current().GetClock().Time() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Real;
  p.until = Engine::Current().GetClock().RealTime() + seconds;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::NextFrame;
  p.frame = Engine::Current().GetClock().Frame();
}

void WaitFrameEnd::await_suspend(Routine::Handle h) const { h.promise().wait = WaitKind::FrameEnd; }

void WaitFor::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::Operation;
  p.operation = operation;
}

}  // namespace engine
