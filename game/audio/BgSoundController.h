#pragma once
// The music object's behaviour: the first music object keeps itself alive across scene loads, and
// a copy brought along by a later load of its scene removes itself. Scene controllers reach the
// surviving object by its name, "AudioSource".

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace game {

class BgSoundController : public engine::Behaviour {
 public:
  // The surviving instance; empty until the first one is activated, and again once its object
  // has been destroyed.
  static BgSoundController* Instance() { return instance.get(); }

  // The audio source of the music object, looked up by the name "AudioSource" (the survivor,
  // never a copy about to remove itself); nullptr when the scene has none.
  static engine::AudioSource* FindMusic();

  // Designer-set: the music source on the same object.
  engine::Ref<engine::AudioSource> audioSource;

  void OnFirstActivation() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  static engine::Ref<BgSoundController> instance;
};

}  // namespace game
