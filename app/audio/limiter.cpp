#include "app/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace app::audio {

namespace {
constexpr double kReleaseSeconds = 0.15;
}

Limiter::Limiter(int sampleRate)
    : release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate)))) {
  needed_.fill(1.0f);
}

void Limiter::Process(float* stereo, int frames) {
  for (int f = 0; f < frames; ++f) {
    float l = stereo[2 * f], r = stereo[2 * f + 1];
    float peak = std::max(std::abs(l), std::abs(r));
    // A NaN from upstream must not stick in the gain: it becomes silence.
    if (!(peak == peak)) {
      l = r = peak = 0.0f;
    }
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Out comes the frame that went in kLookAhead frames ago; the gain covers it and every frame
    // still waiting, so it is low enough by the time the loudest of them comes out.
    float lowest = std::min(need, *std::min_element(needed_.begin(), needed_.end()));
    if (lowest < gain_) {
      gain_ = lowest;
    } else {
      gain_ += (lowest - gain_) * release_;
    }
    const float out_l = delay_[2 * at_], out_r = delay_[2 * at_ + 1];
    delay_[2 * at_] = l;
    delay_[2 * at_ + 1] = r;
    needed_[at_] = need;
    at_ = (at_ + 1) % kLookAhead;
    stereo[2 * f] = std::clamp(out_l * gain_, -kCeiling, kCeiling);
    stereo[2 * f + 1] = std::clamp(out_r * gain_, -kCeiling, kCeiling);
  }
}

}  // namespace app::audio
