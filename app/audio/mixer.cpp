#include "app/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace app::audio {

namespace {
constexpr double kGlideSeconds = 0.005;
// A voice no longer heard fades out over this long: no click, and gone within a frame.
constexpr double kReleaseSeconds = 0.008;
// A voice whose place in its sound drifts this far from the source's is put back in step.
constexpr double kResync = 0.1;
// The most a varying sound's pitch moves either way (in semitones), and its level down.
constexpr float kPitchSpread = 0.6f;
constexpr float kGainSpread = 0.2f;
}  // namespace

Mixer::Mixer(int sampleRate, std::uint32_t seed)
    : rate_(sampleRate),
      random_(seed * 2654435761u + 0x6d2b79f5u),
      glide_(static_cast<float>(1.0 - std::exp(-1.0 / (kGlideSeconds * sampleRate)))),
      release_(static_cast<float>(1.0 / (kReleaseSeconds * sampleRate))),
      limiter_(sampleRate) {
  if (random_ == 0) random_ = 1;
}

float Mixer::NextUnit() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

int Mixer::Voices() const {
  int n = 0;
  for (int i = 0; i < count_; ++i) n += voices_[i].releasing ? 0 : 1;
  return n;
}

void Mixer::Start(Voice& v, const VoiceRequest& r) {
  v.pitch = 1.0f;
  v.gain = 1.0f;
  if (r.sound->sound.varies) {
    v.pitch = std::exp2((NextUnit() * 2.0f - 1.0f) * kPitchSpread / 12.0f);
    v.gain = 1.0f - kGainSpread * NextUnit();
  }
  const double at = r.clipTime <= kStartSlack && !r.sound->loops ? 0.0 : r.clipTime;
  v.position = at * rate_ * v.pitch;
  const double size = static_cast<double>(r.sound->samples.size());
  if (r.sound->loops && size > 0) v.position = std::fmod(v.position, size);
}

void Mixer::SetAudible(std::span<const VoiceRequest> audible) {
  for (int i = 0; i < count_; ++i) voices_[i].seen = false;
  int sounding = Voices();
  for (const VoiceRequest& r : audible) {
    if (!r.sound) continue;
    Voice* v = nullptr;
    for (int i = 0; i < count_ && !v; ++i) {
      if (!voices_[i].releasing && voices_[i].request.source == r.source) v = &voices_[i];
    }
    if (!v) {
      if (sounding == kMaxVoices) continue;  // more sources than voices: the rest stay unheard
      if (count_ == static_cast<int>(voices_.size())) {
        // Every spare slot is fading out: the quietest fade gives way.
        int quietest = 0;
        for (int i = 1; i < count_; ++i) {
          if (voices_[i].releasing &&
              (!voices_[quietest].releasing || voices_[i].fade < voices_[quietest].fade)) {
            quietest = i;
          }
        }
        v = &voices_[quietest];
      } else {
        v = &voices_[count_++];
      }
      *v = Voice{};
      v->request = r;
      Start(*v, r);
      ++sounding;
      const float level = r.volume * v->gain * r.sound->sound.gain;
      v->left = level * r.left;
      v->right = level * r.right;
    } else {
      const double size = static_cast<double>(r.sound->samples.size());
      const double expected = r.clipTime * rate_ * v->pitch;
      if (r.sound != v->request.sound) {
        v->request = r;
        Start(*v, r);
      } else if (r.sound->loops && size > 0) {
        // Music: only a jump (a restart or a drift) moves it; its clip's own loop is seamless.
        double d = std::abs(std::fmod(expected, size) - v->position);
        d = std::min(d, size - d);
        if (d > kResync * rate_) v->position = std::fmod(expected, size);
      } else if (r.clipTime + 1e-9 < v->request.clipTime) {
        Start(*v, r);  // played again from the start
      } else if (std::abs(expected - v->position) > kResync * rate_ * v->pitch) {
        v->position = expected;
      }
      v->request = r;
    }
    v->seen = true;
  }
  for (int i = 0; i < count_; ++i) {
    if (!voices_[i].seen) voices_[i].releasing = true;
  }
}

void Mixer::RenderVoice(Voice& v, float* mix, int frames) {
  const std::span<const float> s = v.request.sound->samples;
  const double size = static_cast<double>(s.size());
  if (size < 2) return;
  const bool loops = v.request.sound->loops;
  const float level = v.request.volume * v.gain * v.request.sound->sound.gain;
  const float targetL = level * v.request.left, targetR = level * v.request.right;
  for (int f = 0; f < frames; ++f) {
    v.left += (targetL - v.left) * glide_;
    v.right += (targetR - v.right) * glide_;
    if (v.releasing) {
      v.fade -= release_;
      if (v.fade <= 0.0f) {
        v.fade = 0.0f;
        return;
      }
    }
    if (!loops && v.position >= size - 1) {
      v.position = size;  // the sound is over; the source may still be playing its clip
      return;
    }
    const size_t i = static_cast<size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    const float a = s[i], b = s[i + 1 < s.size() ? i + 1 : 0];
    const float x = a + (b - a) * frac;
    mix[2 * f] += x * v.left * v.fade;
    mix[2 * f + 1] += x * v.right * v.fade;
    v.position += v.pitch;
    if (loops && v.position >= size) v.position -= size;
  }
}

void Mixer::Render(float* stereo, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    std::fill(mix_.begin(), mix_.begin() + 2 * n, 0.0f);
    for (int i = 0; i < count_; ++i) RenderVoice(voices_[i], mix_.data(), n);
    // Faded-out and finished-fading voices go; the rest keep their order.
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
      const Voice& v = voices_[i];
      if (v.releasing && v.fade <= 0.0f) continue;
      if (v.releasing && !v.request.sound->loops &&
          v.position >= static_cast<double>(v.request.sound->samples.size())) {
        continue;
      }
      if (kept != i) voices_[kept] = voices_[i];
      ++kept;
    }
    count_ = kept;
    limiter_.Process(mix_.data(), n);
    std::copy(mix_.begin(), mix_.begin() + 2 * n, stereo);
    stereo += 2 * n;
    frames -= n;
  }
}

}  // namespace app::audio
