#include "engine/audio.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/trace.h"

namespace engine {

bool AudioSource::CanPlay() const { return !HasObject() || (Object().IsActive() && Enabled()); }

void AudioSource::Play() {
  // A source on an inactive object (or a disabled source) stays silent: nothing would ever
  // advance or end it, so it would read playing for ever.
  if (!CanPlay()) return;
  playingClip_.reset();
  time_ = 0;
  playing_ = clip != nullptr;
  if (HasObject() && Object().IsLive()) {
    Trace("audio.play", Object().Name() + " " + (clip ? clip->name : std::string("(none)")));
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c) {
  if (!c || !CanPlay()) return;
  playingClip_ = std::move(c);
  time_ = 0;
  playing_ = true;
  if (HasObject() && Object().IsLive()) {
    Trace("audio.play", Object().Name() + " " + playingClip_->name);
  }
}

void AudioSource::Stop() {
  if (playing_ && HasObject() && Object().IsLive()) Trace("audio.stop", Object().Name());
  playing_ = false;
  time_ = 0;
  playingClip_.reset();
}

void AudioSource::Advance(double realDt, bool globalPause) {
  if (!playing_) return;
  if (globalPause && !ignorePause) return;
  if (!HasObject() || !Object().IsActive() || !Enabled()) return;
  time_ += realDt;
  const AudioClip* c = CurrentClip();
  bool looping = loop && !playingClip_;
  if (c && !looping && TimeReached(time_, c->length)) {
    playing_ = false;
    playingClip_.reset();
    time_ = 0;
  } else if (c && looping && c->length > 0) {
    while (time_ >= c->length) time_ -= c->length;
  }
}

void AudioSource::OnAttached() {
  if (auto* sources = Registry<AudioSource>::Running()) sources->Join(*this);
}

void AudioSource::OnDetached() {
  if (auto* sources = Registry<AudioSource>::Running()) sources->Leave(*this);
}

void AudioSource::OnStateChanged() {
  // A source whose object goes inactive stops without a trace line, as a clip ending would.
  if (HasObject() && (!Object().IsActive() || !Enabled())) {
    playing_ = false;
    time_ = 0;
  }
}

}  // namespace engine
