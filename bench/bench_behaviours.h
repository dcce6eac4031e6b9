#pragma once
// Behaviours shared by the benchmarks. Their functions are defined in bench_behaviours.cpp, a
// translation unit of its own, so that the bare loops' virtual calls through engine::Behaviour*
// cannot be devirtualized or dropped by the optimizer.

#include <cstddef>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace bench {

// A frame update doing trivial work, optionally with a routine resumed every frame.
class Worker : public engine::Behaviour {
 public:
  bool withRoutine = false;
  long frames = 0;
  long resumes = 0;
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Routine EveryFrame();
};

// Overrides one empty function: the stand-in for a call the engine makes that does nothing.
class Idle : public engine::Behaviour {
 public:
  void OnIKPass() override;
};

// The bare loops: each element's frame update, then each element's pass, one virtual call each.
void CallFrames(const std::vector<engine::Behaviour*>& behaviours);
void CallIKPasses(const std::vector<engine::Behaviour*>& behaviours);

}  // namespace bench
