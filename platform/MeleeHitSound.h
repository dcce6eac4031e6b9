#pragma once
// The melee controller's one-shot combat sounds: a clip picked at random from a list, played once
// from a copy of an audio template placed where the sound happens. The copy removes itself when
// its clip has ended.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/scene_object.h"

namespace platform {

class MeleeHitSound {
 public:
  MeleeHitSound() = delete;
  // The copy is named after the template (trace: audio.play <template> <clip>). Nothing plays
  // when the template has no audio source or the list is empty.
  static void PlayOnce(const engine::SceneObject& audioTemplate,
                       const std::vector<std::shared_ptr<engine::AudioClip>>& clips,
                       engine::Vec3 position);
};

}  // namespace platform
