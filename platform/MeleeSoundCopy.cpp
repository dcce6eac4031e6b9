/*
 * Checks the object's audio source each frame and destroys the object when the source is missing,
 * silent or past its deadline.
 */
#include "platform/MeleeSoundCopy.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace platform {

void MeleeSoundCopy::OnFrame() {
  engine::AudioSource* source = Object().Get<engine::AudioSource>();
  bool over =
      !source || !source->IsPlaying() || engine::TimeReached(engine::Time::Real(), removeAt_);
  if (over) engine::Objects::Destroy(Object());
}

}  // namespace platform
