#pragma once
// A unit of the engine (the clock, the scheduler, the contact pass, a registry...) that the parts
// built on it reach without going through the engine. The running engine owns exactly one
// instance of each unit; a leaf (a component joining a registry, a routine taking its frame from
// the pool) finds it through T::Running() and so depends only on that unit's header.

#include <cassert>

namespace engine {

template <class T>
class EngineUnit {
 public:
  // The instance owned by the running engine, or nullptr when no engine runs.
  static T* Running() { return running_; }
  // The same, where an engine must be running (a programming error otherwise).
  static T& Current() {
    assert(running_ && "no engine");
    return *running_;
  }

  EngineUnit(const EngineUnit&) = delete;
  EngineUnit& operator=(const EngineUnit&) = delete;

 protected:
  EngineUnit() {
    assert(!running_ && "one engine at a time");
    running_ = static_cast<T*>(this);
  }
  ~EngineUnit() { running_ = nullptr; }

 private:
  static inline T* running_ = nullptr;
};

}  // namespace engine
