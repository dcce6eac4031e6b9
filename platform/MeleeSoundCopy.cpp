#include "platform/MeleeSoundCopy.h"

#include "engine/audio.h"
#include "engine/engine.h"

namespace platform {

void MeleeSoundCopy::OnFrame() {
  engine::AudioSource* source = Object().Get<engine::AudioSource>();
  if (!source || !source->IsPlaying()) engine::Objects::Destroy(Object());
}

}  // namespace platform
