#pragma once
// Anything a timed routine can wait on with WaitFor: a scene load, a web request.

namespace engine {

class Operation {
 public:
  virtual ~Operation() = default;
  virtual bool IsDone() const = 0;
};

}  // namespace engine
