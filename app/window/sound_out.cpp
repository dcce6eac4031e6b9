/*
 * Carries the state of the game's audio sources to SDL's audio thread. Update gathers the list
 * without the lock and holds it just for the hand-over; SDL holds the same lock while Callback
 * runs, so rendering never meets half-changed voices. Until Open succeeds, device_ stays 0 and
 * Update does nothing.
 */
#include "app/window/sound_out.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace app::window {

void SoundOut::Audible(const engine::Engine& engine, std::vector<ToneRequest>& out) {
  out.clear();
  for (const engine::AudioSource* s : engine.audioSources) {
    if (!s->IsPlaying() || s->mute || !(s->volume > 0.0f)) continue;
    if (engine.AudioPaused() && !s->ignorePause) continue;
    if (!s->HasObject() || !s->Object().IsActive()) continue;
    const engine::AudioClip* clip = s->CurrentClip();
    if (!clip) continue;
    ToneRequest r;
    // The address serves purely as an identity that the synth compares and never follows.
    r.source = reinterpret_cast<std::uintptr_t>(s);
    r.frequency = ToneSynth::FrequencyFor(clip->name);
    r.length = clip->length;
    r.music = ToneSynth::IsMusic(clip->length, s->loop);
    r.volume = s->volume;
    r.clipTime = s->PlaybackTime();
    out.push_back(r);
  }
}

bool SoundOut::Open(std::ostream& warnings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnings << "swordplay play: no sound (" << SDL_GetError() << ")\n";
    return false;
  }
  // Made before the device, since the callback uses synth_ without a null check.
  synth_ = std::make_unique<ToneSynth>(kSampleRate);
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundOut::Callback;
  want.userdata = this;
  // With no changes allowed, SDL converts for the hardware and the callback gets the mono float
  // format asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    warnings << "swordplay play: no sound (" << SDL_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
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
  Audible(engine, audible_);
  SDL_LockAudioDevice(device_);
  synth_->SetAudible(audible_);
  SDL_UnlockAudioDevice(device_);
}

void SoundOut::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SoundOut*>(self);
  // One channel, so 4096 bytes are 1024 frames.
  out->synth_->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

}  // namespace app::window
