#pragma once
// The small signal-processing pieces the recipes are built from: a noise source with a fixed
// sequence (the same recipe renders the same samples on every machine), two-pole filters, and a
// few oscillator and envelope shapes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace app::audio {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Uniform white noise in -1..1 from a 32-bit xorshift: no library generator, so that every build
// gives the same sequence.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483647.5 - 1.0);
  }

 private:
  std::uint32_t state_;
};

// A two-pole filter (the usual cookbook forms), re-tunable per sample for sweeps.
class Biquad {
 public:
  void LowPass(double freq, double q, double rate) { Set(Kind::Low, freq, q, rate); }
  void HighPass(double freq, double q, double rate) { Set(Kind::High, freq, q, rate); }
  // Unity gain at the centre.
  void BandPass(double freq, double q, double rate) { Set(Kind::Band, freq, q, rate); }
  float Process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  enum class Kind { Low, High, Band };
  void Set(Kind kind, double freq, double q, double rate) {
    freq = std::clamp(freq, 10.0, rate * 0.45);
    const double w = kTwoPi * freq / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    switch (kind) {
      case Kind::Low:
        b0_ = (1.0 - c) / 2.0 / a0;
        b1_ = (1.0 - c) / a0;
        b2_ = b0_;
        break;
      case Kind::High:
        b0_ = (1.0 + c) / 2.0 / a0;
        b1_ = -(1.0 + c) / a0;
        b2_ = b0_;
        break;
      case Kind::Band:
        b0_ = alpha / a0;
        b1_ = 0.0;
        b2_ = -alpha / a0;
        break;
    }
    a1_ = -2.0 * c / a0;
    a2_ = (1.0 - alpha) / a0;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelope shapes over t in seconds.
inline double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }
// Rises linearly over `attack`, then decays with time constant `tau`.
inline double Percussive(double t, double attack, double tau) {
  if (t < 0) return 0.0;
  return t < attack ? t / attack : std::exp(-(t - attack) / tau);
}
// 0 at both ends, 1 in the middle: a smooth hump over `length`.
inline double Hump(double t, double length) {
  if (t < 0 || t > length) return 0.0;
  double s = std::sin(std::numbers::pi * t / length);
  return s * s;
}
// A band-limited-enough sawtooth from a few harmonics (no aliasing at the pitches used here).
inline double Saw(double phase, int harmonics) {
  double s = 0;
  for (int h = 1; h <= harmonics; ++h) s += std::sin(kTwoPi * h * phase) / h;
  return s * (2.0 / std::numbers::pi);
}
inline double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace app::audio
