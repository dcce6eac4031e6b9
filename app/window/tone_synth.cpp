#include "app/window/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::window {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A voice whose own clock drifts this far from the source's is put back in step.
constexpr double kResync = 0.1;
constexpr double kAttack = 0.005;
constexpr float kEffectGain = 0.3f;
constexpr float kMusicGain = 0.08f;

}  // namespace

float ToneSynth::FrequencyFor(std::string_view clipName) {
  // FNV-1a: a stable hash, so a clip keeps its note from run to run.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : clipName) {
    h ^= c;
    h *= 16777619u;
  }
  int semitone = static_cast<int>(h % 24u);
  return 220.0f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
}

void ToneSynth::SetAudible(std::span<const ToneRequest> audible) {
  for (int i = 0; i < count_; ++i) voices_[i].seen = false;
  for (const ToneRequest& r : audible) {
    Voice* v = nullptr;
    for (int i = 0; i < count_ && !v; ++i) {
      if (voices_[i].request.source == r.source) v = &voices_[i];
    }
    if (!v) {
      if (count_ == kMaxVoices) continue;  // more sources than voices: the rest stay unheard
      v = &voices_[count_++];
      v->time = r.clipTime;
    } else if (r.clipTime < v->request.clipTime || std::abs(r.clipTime - v->time) > kResync ||
               r.frequency != v->request.frequency) {
      v->time = r.clipTime;  // restarted, another clip, or drifted
    }
    v->request = r;
    v->seen = true;
  }
  // Voices of sources no longer audible fall silent; the rest keep their order.
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    if (voices_[i].seen) voices_[kept++] = voices_[i];
  }
  count_ = kept;
}

float ToneSynth::Sample(const Voice& v) const {
  const ToneRequest& r = v.request;
  const double t = v.time;
  const float volume = std::clamp(r.volume, 0.0f, 1.0f);
  if (r.music) {
    // Root, major third and fifth, an octave down, with a slow swell.
    const double root = r.frequency * 0.5;
    double s = std::sin(kTwoPi * root * t) + 0.7 * std::sin(kTwoPi * root * 1.25 * t) +
               0.6 * std::sin(kTwoPi * root * 1.5 * t);
    double swell = 0.75 + 0.25 * std::sin(kTwoPi * 0.25 * t);
    return static_cast<float>(s * swell / 2.3) * kMusicGain * volume;
  }
  const double length = std::min(r.length, kMaxToneLength);
  if (t < 0 || t >= length) return 0.0f;
  double envelope = t < kAttack ? t / kAttack : std::exp(-5.0 * (t - kAttack) / length);
  envelope *= 1.0 - t / length;  // reaches zero at the end: no click
  double s = std::sin(kTwoPi * r.frequency * t) + 0.3 * std::sin(kTwoPi * r.frequency * 2.0 * t);
  return static_cast<float>(s / 1.3 * envelope) * kEffectGain * volume;
}

void ToneSynth::Render(float* out, int frames) {
  const double dt = 1.0 / sampleRate_;
  for (int f = 0; f < frames; ++f) {
    float mix = 0.0f;
    for (int i = 0; i < count_; ++i) {
      mix += Sample(voices_[i]);
      voices_[i].time += dt;
    }
    // A soft limit keeps many voices at once from clipping hard.
    out[f] = mix / (1.0f + std::abs(mix));
  }
}

}  // namespace app::window
