#pragma once
// The window's sound: an SDL audio device fed by the tone synth. Once a frame Update() reads which
// of the engine's audio sources are audible — playing, not muted, at a volume above 0, and not held
// by the global pause unless they ignore it — and hands them to the synth under the device's lock.
// A device that cannot be opened gives one warning and silence; play goes on.

#include <SDL.h>

#include <memory>
#include <ostream>
#include <vector>

#include "app/window/tone_synth.h"

namespace engine {
class Engine;
}

namespace app::window {

class SoundOut {
 public:
  static constexpr int kSampleRate = 48000;

  // Fills `out` with the sources of `engine` that are audible now.
  static void Audible(const engine::Engine& engine, std::vector<ToneRequest>& out);

  // Opens the default output device; false (after one warning) when there is none.
  bool Open(std::ostream& warnings);
  ~SoundOut();
  void Update(const engine::Engine& engine);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<ToneSynth> synth_;
  std::vector<ToneRequest> audible_;
};

}  // namespace app::window
