#pragma once
// The window's sound: an SDL stereo audio device fed by the mixer. Once a frame Update() hears
// the engine's sources (app/audio/scene_listener.h), renders any clip heard for the first time,
// and hands the frame's requests to the mixer under the device's lock: the lock is held for a
// copy, never for rendering a recipe. A device that cannot be opened gives one warning and
// silence; play goes on.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "app/audio/mixer.h"
#include "app/audio/sound_bank.h"
#include "app/audio/world_sounds.h"

namespace engine {
class Engine;
}

namespace app::window {

class SoundOut {
 public:
  static constexpr int kSampleRate = 48000;

  // Opens the default output device; false (after one warning) when there is none. `seed` varies
  // the plays as the run's seed does.
  bool Open(std::ostream& warnings, std::uint32_t seed = 0);
  ~SoundOut();
  void Update(const engine::Engine& engine);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<audio::SoundBank> bank_;
  std::unique_ptr<audio::Mixer> mixer_;
  audio::WorldSounds world_;
  std::vector<audio::VoiceRequest> audible_;
};

}  // namespace app::window
