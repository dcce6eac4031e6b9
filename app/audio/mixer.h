#pragma once
// Mixes the sounds of the audible sources into stereo. Once a frame it is told which sources are
// audible now (SetAudible), each with its sound, its volume, how far it is into its clip and its
// ear gains; the audio side then renders from that (Render). A source keeps its voice while it
// stays audible; one that restarts starts its sound again (a little higher or lower, louder or
// softer, when its sound varies, drawn from the mixer's own seeded numbers: the same seed and the
// same frames give the same samples); one that is no longer audible fades out within a few
// milliseconds. The mix goes through the limiter.
//
// Allocates nothing and takes no lock: not thread-safe on its own (SoundOut copies the frame's
// requests in under the audio device's lock).

#include <array>
#include <cstdint>
#include <span>

#include "app/audio/limiter.h"
#include "app/audio/sound_bank.h"

namespace app::audio {

// Equal-power centre: a centred sound is as loud as a panned one of the same energy.
inline constexpr float kCentreGain = 0.70710678f;

struct VoiceRequest {
  std::uintptr_t source = 0;                      // which source: the same source keeps its voice
  const SoundBuffer* sound = nullptr;             // owned by the bank
  float volume = 1.0f;                            // the source's volume, 0..1
  double clipTime = 0.0;                          // seconds into the clip
  float left = kCentreGain, right = kCentreGain;  // where it is heard from, and how far
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 48;
  // A sound started within this much of its clip's start plays from its very start: the engine
  // has already advanced the clip by the frame it was started in.
  static constexpr double kStartSlack = 1.5 / 60.0;

  Mixer(int sampleRate, std::uint32_t seed);
  void SetAudible(std::span<const VoiceRequest> audible);
  // Renders `frames` interleaved stereo frames, overwriting `stereo`.
  void Render(float* stereo, int frames);
  int Voices() const;
  int Rate() const { return rate_; }

 private:
  struct Voice {
    VoiceRequest request;
    double position = 0;        // in the sound's samples
    float pitch = 1.0f;         // samples of the sound per output sample
    float gain = 1.0f;          // this play's variation
    float left = 0, right = 0;  // gains now, gliding towards the target
    float fade = 1.0f;          // 1 while audible; falls to 0 once the source is no longer heard
    bool seen = false;
    bool releasing = false;
  };
  void Start(Voice& v, const VoiceRequest& r);
  float NextUnit();  // uniform in 0..1
  void RenderVoice(Voice& v, float* mix, int frames);

  int rate_;
  std::uint32_t random_;
  float glide_;    // per-sample step of the gain glide
  float release_;  // per-sample fall of a released voice's fade
  // Room for the voices sounding and as many fading out.
  std::array<Voice, 2 * kMaxVoices> voices_{};
  int count_ = 0;
  static constexpr int kBlock = 512;
  std::array<float, 2 * kBlock> mix_{};
  Limiter limiter_;
};

}  // namespace app::audio
