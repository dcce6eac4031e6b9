#pragma once
// A small FFT and the measures the audio tests tell sounds apart by.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <vector>

namespace app::audio::testing {

// In place, radix 2; the size must be a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (size_t k = 0; k < len / 2; ++k) {
        std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// The power spectrum of `samples` from `from` on, over the next power of two (zero-padded),
// Hann-windowed; bin k is k * rate / size Hz.
struct Spectrum {
  std::vector<double> power;
  double binHz = 0;

  static Spectrum Of(const std::vector<float>& samples, int rate, size_t from = 0,
                     size_t length = 0) {
    if (length == 0 || from + length > samples.size()) length = samples.size() - from;
    size_t n = 1;
    while (n < length) n <<= 1;
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < length; ++i) {
      double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / std::max<size_t>(1, length - 1));
      a[i] = samples[from + i] * w;
    }
    Fft(a);
    Spectrum s;
    s.binHz = static_cast<double>(rate) / n;
    s.power.resize(n / 2);
    for (size_t k = 0; k < n / 2; ++k) s.power[k] = std::norm(a[k]);
    return s;
  }
  size_t Bin(double hz) const { return std::min(power.size(), static_cast<size_t>(hz / binHz)); }
  double Energy(double fromHz, double toHz) const {
    double e = 0;
    for (size_t k = Bin(fromHz); k < Bin(toHz); ++k) e += power[k];
    return e;
  }
  // Geometric over arithmetic mean of the power between the two frequencies: near 1 for white
  // noise, near 0 for a few tones.
  double Flatness(double fromHz, double toHz) const {
    double logSum = 0, sum = 0;
    size_t n = 0;
    for (size_t k = std::max<size_t>(1, Bin(fromHz)); k < Bin(toHz); ++k, ++n) {
      logSum += std::log(power[k] + 1e-20);
      sum += power[k];
    }
    if (n == 0 || sum <= 0) return 0;
    return std::exp(logSum / n) / (sum / n);
  }
  // The share of the energy between the two frequencies held within `width` Hz of the `peaks`
  // strongest local maxima.
  double PeakShare(int peaks, double width, double fromHz, double toHz) const {
    std::vector<size_t> maxima;
    for (size_t k = std::max<size_t>(1, Bin(fromHz)); k + 1 < Bin(toHz); ++k) {
      if (power[k] > power[k - 1] && power[k] >= power[k + 1]) maxima.push_back(k);
    }
    std::sort(maxima.begin(), maxima.end(),
              [&](size_t a, size_t b) { return power[a] > power[b]; });
    std::vector<bool> taken(power.size(), false);
    const size_t half = static_cast<size_t>(width / binHz);
    double held = 0;
    for (int p = 0; p < peaks && p < static_cast<int>(maxima.size()); ++p) {
      size_t c = maxima[static_cast<size_t>(p)];
      for (size_t k = c > half ? c - half : 0; k <= c + half && k < power.size(); ++k) {
        if (!taken[k]) held += power[k];
        taken[k] = true;
      }
    }
    double total = Energy(fromHz, toHz);
    return total > 0 ? held / total : 0;
  }
};

inline double Peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

inline double Energy(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double e = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) e += static_cast<double>(s[i]) * s[i];
  return e;
}

// How strongly the sound's loudness repeats after `lagSeconds`: the correlation of its onset
// strength (the rise of its energy in 10 ms steps) with itself shifted by the lag, 0..1.
inline double BeatStrength(const std::vector<float>& s, int rate, double lagSeconds) {
  const size_t hop = static_cast<size_t>(rate / 100);
  std::vector<double> energy;
  for (size_t i = 0; i + hop <= s.size(); i += hop) energy.push_back(Energy(s, i, i + hop));
  std::vector<double> onset(energy.size(), 0.0);
  for (size_t i = 1; i < energy.size(); ++i) {
    onset[i] = std::max(0.0, std::log(energy[i] + 1e-9) - std::log(energy[i - 1] + 1e-9));
  }
  double mean = std::accumulate(onset.begin(), onset.end(), 0.0) / onset.size();
  for (double& o : onset) o -= mean;
  const size_t lag = static_cast<size_t>(std::lround(lagSeconds * 100));
  double num = 0, den = 0;
  for (size_t i = 0; i + lag < onset.size(); ++i) num += onset[i] * onset[i + lag];
  for (double o : onset) den += o * o;
  return den > 0 ? num / den : 0;
}

}  // namespace app::audio::testing
