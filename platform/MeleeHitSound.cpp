#include "platform/MeleeHitSound.h"

#include "engine/engine.h"

namespace platform {

void MeleeHitSound::PlayOnce(const engine::SceneObject& audioTemplate,
                             const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                             engine::Vec3 position) {
  if (clips.empty() || !audioTemplate.Get<engine::AudioSource>()) return;
  std::shared_ptr<engine::AudioClip> clip =
      clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
  if (!clip) return;
  engine::SceneObject& copy = engine::Objects::Instantiate(audioTemplate, nullptr, position);
  engine::AudioSource* source = copy.Get<engine::AudioSource>();
  source->clip = std::move(clip);
  source->loop = false;
  source->Play();
}

}  // namespace platform
