#include "platform/MeleeSoundCopy.h"

#include "engine/audio.h"
#include "engine/engine.h"

namespace platform {

namespace {
constexpr double kTolerance = 1e-6;
}  // namespace

void MeleeSoundCopy::OnFrame() {
  engine::AudioSource* source = Object().Get<engine::AudioSource>();
  bool over = !source || !source->IsPlaying() || engine::Time::Real() >= removeAt_ - kTolerance;
  if (over) engine::Objects::Destroy(Object());
}

}  // namespace platform
