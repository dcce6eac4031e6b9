#pragma once
// Audio clips and sources. A source plays in real time, stands still while the global audio pause
// is on (unless it ignores the pause) and still counts as playing then, and stops by itself at the
// end of a non-looping clip. Volume and mute never change playback.

#include <memory>
#include <string>

#include "engine/component.h"

namespace engine {

struct AudioClip {
  std::string name;
  double length = 1.0;  // seconds
};

inline std::shared_ptr<AudioClip> MakeClip(std::string name, double length = 1.0) {
  return std::make_shared<AudioClip>(AudioClip{std::move(name), length});
}

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;
  bool ignorePause = false;

  // Starts the clip from its beginning (trace: audio.play <object> <clip>). A source whose
  // object is inactive, or that is disabled, does not play: no trace line, not playing.
  void Play();
  // Plays `c` once without changing the source's clip (the same rule for inactive sources).
  void PlayOneShot(std::shared_ptr<AudioClip> c);
  // An explicit stop of a playing source is traced: audio.stop <object>.
  void Stop();
  bool IsPlaying() const { return playing_; }
  double PlaybackTime() const { return time_; }
  const AudioClip* CurrentClip() const { return playingClip_ ? playingClip_.get() : clip.get(); }

  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

  // Engine use: advance by real seconds.
  void Advance(double realDt, bool globalPause);

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void OnStateChanged() override;

 private:
  bool CanPlay() const;
  bool playing_ = false;
  double time_ = 0;
  std::shared_ptr<AudioClip> playingClip_;
};

}  // namespace engine
