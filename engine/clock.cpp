/*
 * Sets the factor that Advance applies from its next call.
 */
#include "engine/clock.h"

#include "engine/trace.h"

namespace engine {

void Clock::SetScale(double scale) {
  // Clamping comes first, so -2 at scale 0 traces nothing.
  if (scale < 0) scale = 0;
  if (scale == scale_) return;
  scale_ = scale;
  Trace("timescale", FormatNumber(scale));
}

}  // namespace engine
