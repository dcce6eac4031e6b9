#pragma once
// Timed routines: C++20 coroutines that a behaviour starts and the engine resumes.
//
//   Routine EnableControls() { co_await WaitSeconds(1); ... }
//   StartRoutine(EnableControls());
//
// A routine runs at once up to its first wait. It belongs to its behaviour and ends when that
// behaviour's object stops being active or is destroyed. Coroutine parameters are taken by value:
// the caller's references may be gone when the routine resumes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/coroutine.h"
#include "engine/operation.h"

namespace engine {

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = coro::coroutine_handle<RoutinePromise>;

  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

enum class WaitKind { None, Scaled, Real, NextFrame, FrameEnd, Operation };

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::uint64_t frame = 0;
  std::shared_ptr<const Operation> operation;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  // An error inside a routine ends that routine with a message; it never reaches the frame loop.
  void unhandled_exception();

  // Coroutine frames come from the current engine's pool: starting routines during play reuses
  // memory.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

  // True when the wait is over at this moment (scaled time, real time, frame count).
  bool Ready(double scaledTime, double realTime, std::uint64_t frameNumber) const;
};

// Freed coroutine frames kept for reuse, by size class (64-byte steps up to 4 KiB). The engine
// owns one and returns every block to the heap when it goes; frames made or freed while no engine
// lives go straight to the heap. Any block of a class has the class's whole size, so a block
// fits whichever pool it ends up in. Main thread only.
class RoutineFramePool {
 public:
  RoutineFramePool() = default;
  RoutineFramePool(const RoutineFramePool&) = delete;
  RoutineFramePool& operator=(const RoutineFramePool&) = delete;
  ~RoutineFramePool();

  // `pool` may be null (no engine): the block then comes from, or goes back to, the heap.
  static void* Allocate(RoutineFramePool* pool, std::size_t size);
  static void Free(RoutineFramePool* pool, void* p, std::size_t size);

 private:
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kClasses = 64;
  std::array<std::vector<void*>, kClasses> free_;
};

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Seconds of scaled time: stands still while the time scale is 0.
struct WaitSeconds : WaitBase {
  explicit WaitSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  double seconds;
};

// Seconds of real time: runs on whatever the time scale.
struct WaitRealSeconds : WaitBase {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  double seconds;
};

// Resumes in the next frame's routine step.
struct WaitNextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const;
};

// Resumes at the end of the current frame (or of the next one, between frames).
struct WaitFrameEnd : WaitBase {
  void await_suspend(Routine::Handle h) const;
};

// Resumes in the first routine step that sees the operation done (a scene load, a web request).
struct WaitFor : WaitBase {
  explicit WaitFor(std::shared_ptr<const Operation> op) : operation(std::move(op)) {}
  void await_suspend(Routine::Handle h) const;
  std::shared_ptr<const Operation> operation;
};

}  // namespace engine
