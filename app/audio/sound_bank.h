#pragma once
// Every clip's sound, rendered once and kept: the first play of a clip renders its recipe (on the
// thread that gathers the frame's sources, never on the audio callback), later plays reuse it.
// Clips with the same recipe share one buffer. Buffers stay put for as long as the bank lives, so
// the mixer may hold pointers to them.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/audio/clip_sounds.h"

namespace app::audio {

struct SoundBuffer {
  ClipSound sound;
  std::span<const float> samples;  // mono, at the bank's rate; owned by the bank
  bool loops = false;              // music: the end joins the start
};

class SoundBank {
 public:
  explicit SoundBank(int sampleRate) : rate_(sampleRate) {}
  int Rate() const { return rate_; }
  // The sound of a clip name (rendered now when it is the first of its recipe).
  const SoundBuffer& ForClip(std::string_view clipName);
  // A recipe on its own, at full level and without variation (for tests and measurements).
  const SoundBuffer& ForRecipe(Recipe recipe);
  // Renders every recipe now, so that no later play waits for one.
  void RenderAll();

 private:
  const std::vector<float>& Samples(Recipe recipe);

  int rate_;
  std::map<Recipe, std::unique_ptr<std::vector<float>>> byRecipe_;
  std::map<std::string, std::unique_ptr<SoundBuffer>, std::less<>> byClip_;
};

}  // namespace app::audio
