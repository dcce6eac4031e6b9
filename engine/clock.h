#pragma once
// The engine's clock: scaled time (stands still at scale 0), real time, and the frame count.

#include <cstdint>

#include "engine/engine_unit.h"

namespace engine {

class Clock : public EngineUnit<Clock> {
 public:
  double Time() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  double DeltaTime() const { return scaledDt_; }
  double RealDeltaTime() const { return realDt_; }
  double Scale() const { return scale_; }
  void SetScale(double scale);  // traced on change
  std::uint64_t Frame() const { return frame_; }

  // Only the engine calls this, once at the start of each frame (step 1 of Engine::Step): the
  // frame count and both times move on by one frame of `realDt` seconds.
  void Advance(double realDt) {
    ++frame_;
    realDt_ = realDt;
    realTime_ += realDt;
    scaledDt_ = realDt * scale_;
    scaledTime_ += scaledDt_;
  }

 private:
  double scaledTime_ = 0, realTime_ = 0, scaledDt_ = 0, realDt_ = 0, scale_ = 1;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
