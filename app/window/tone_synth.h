#pragma once
// Sound without sound files: every playing audio source is heard as a synthesized tone. An effect
// is a short tone whose pitch comes from its clip's name (the same name, the same note) and whose
// length comes from the clip; music is a soft chord that loops for as long as the source plays.
//
// The synth only renders: once a frame the window tells it which sources are audible now
// (playing, not muted, not held by the global pause) with their volume and how far they are into
// their clip, and the audio thread renders from that. A source that restarts starts its tone
// again; one that stops, pauses or is muted falls silent at once. Not thread-safe on its own: the
// audio device's lock guards it (see SoundOut).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace app::window {

// One audible source, as the window sees it this frame.
struct ToneRequest {
  std::uintptr_t source = 0;  // which source (its address): the same source keeps its voice
  float frequency = 440.0f;
  double length = 1.0;  // seconds the tone lasts (effects); music loops
  bool music = false;
  float volume = 1.0f;    // 0..1
  double clipTime = 0.0;  // seconds into the clip
};

class ToneSynth {
 public:
  static constexpr int kMaxVoices = 48;
  // Clips this long or longer that loop are music.
  static constexpr double kMusicLength = 30.0;
  // An effect's tone lasts its clip's length, but never longer than this: a tone, not a drone.
  static constexpr double kMaxToneLength = 0.8;

  explicit ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

  // The note of a clip name: one of two octaves above 220 Hz, the same for the same name.
  static float FrequencyFor(std::string_view clipName);
  // A chord's root sits an octave lower than an effect of the same name.
  static bool IsMusic(double clipLength, bool loop) { return loop && clipLength >= kMusicLength; }

  // The audible sources of this frame; every other voice falls silent. Allocates nothing.
  void SetAudible(std::span<const ToneRequest> audible);
  // Renders `frames` mono samples in -1..1, adding nothing when no voice sounds.
  void Render(float* out, int frames);
  int Voices() const { return count_; }

 private:
  struct Voice {
    ToneRequest request;
    double time = 0;  // seconds into the tone
    bool seen = false;
  };
  float Sample(const Voice& v) const;

  int sampleRate_;
  std::array<Voice, kMaxVoices> voices_{};
  int count_ = 0;
};

}  // namespace app::window
