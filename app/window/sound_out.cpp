#include "app/window/sound_out.h"

#include "app/audio/scene_listener.h"
#include "engine/engine.h"

namespace app::window {

bool SoundOut::Open(std::ostream& warnings, std::uint32_t seed) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnings << "swordplay play: no sound (" << SDL_GetError() << ")\n";
    return false;
  }
  bank_ = std::make_unique<audio::SoundBank>(kSampleRate);
  mixer_ = std::make_unique<audio::Mixer>(kSampleRate, seed);
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SoundOut::Callback;
  want.userdata = this;
  // SDL converts to whatever the device takes: the mixer always sees 48 kHz stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    warnings << "swordplay play: no sound (" << SDL_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Every sound rendered now (about half a second, once), rather than a hitch at each first play.
  bank_->RenderAll();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SoundOut::~SoundOut() {
  // A failed Open has already shut the subsystem down. Closing the device ends the callbacks
  // before synth_ is destroyed.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SoundOut::Update(const engine::Engine& engine) {
  if (device_ == 0) return;
  audio::SceneListener::Gather(engine, *bank_, audible_);
  world_.Listen(engine, *bank_, audible_);
  SDL_LockAudioDevice(device_);
  mixer_->SetAudible(audible_);
  SDL_UnlockAudioDevice(device_);
}

void SoundOut::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SoundOut*>(self);
  out->mixer_->Render(reinterpret_cast<float*>(stream),
                      bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace app::window
