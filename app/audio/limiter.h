#pragma once
// A look-ahead peak limiter on the stereo mix: the output never exceeds the ceiling, however many
// sounds play at once. The gain drops before a peak arrives (the signal is delayed by the
// look-ahead) and recovers smoothly afterwards, so loud moments are turned down rather than
// clipped. Fixed buffers: processing allocates nothing.

#include <array>

namespace app::audio {

class Limiter {
 public:
  // -1 dBFS: a margin for the conversion to 16 bits and for a device's own resampling.
  static constexpr float kCeiling = 0.8912509f;
  static constexpr int kLookAhead = 48;  // samples (1 ms at 48 kHz)

  explicit Limiter(int sampleRate);
  // Limits `frames` interleaved stereo frames in place.
  void Process(float* stereo, int frames);
  float Gain() const { return gain_; }

 private:
  std::array<float, 2 * kLookAhead> delay_{};
  std::array<float, kLookAhead> needed_{};  // the gain each delayed frame needs
  int at_ = 0;
  float gain_ = 1.0f;
  float release_;
};

}  // namespace app::audio
