/*
 * Settles on a playable clip before copying the template, so a call with nothing to play leaves no
 * object in the scene.
 */
#include "platform/MeleeHitSound.h"

#include "engine/engine.h"
#include "platform/MeleeSoundCopy.h"

namespace platform {

void MeleeHitSound::PlayOnce(const engine::SceneObject& audioTemplate,
                             const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                             engine::Vec3 position) {
  if (clips.empty() || !audioTemplate.Get<engine::AudioSource>()) return;
  std::shared_ptr<engine::AudioClip> clip =
      clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  // A null entry drawn from the list makes this call silent; there is no second draw.
  if (!clip) return;
  engine::SceneObject& copy = engine::Objects::Instantiate(audioTemplate, nullptr, position);
  // The copy cleans up after itself whether or not the template was given the behaviour.
  MeleeSoundCopy* cleanup = copy.Get<MeleeSoundCopy>();
  if (!cleanup) cleanup = &copy.Add<MeleeSoundCopy>();
  // Must come before the move below, which empties clip. At real time 12.0, a 0.5 second clip
  // gives 12.5.
  cleanup->RemoveAt(engine::Time::Real() + clip->length);
  engine::AudioSource* source = copy.Get<engine::AudioSource>();
  source->clip = std::move(clip);
  source->loop = false;
  source->Play();
}

}  // namespace platform
