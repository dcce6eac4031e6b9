#pragma once
// The ModelPose a live stand-in keeps on its own character's object, for a renderer to draw: the
// pose is looked up on the object while it has none and followed by its handle after; the flash
// of a hit taken and the sparks of a blocked blow count down in live time. A copy starts without
// the handle and without a flash (its object is another one).

#include <cstdint>

#include "engine/ref.h"
#include "platform/FreshOnCopy.h"

// Declared only: engine/model_look.h names a Material of its own, which clashes with
// engine/material.h where both are included.
namespace engine {
class SceneObject;
class ModelPose;
enum class ModelAction : std::uint8_t;
}  // namespace engine

namespace platform {

class PoseKeeper {
 public:
  // How long a hit's flash and a block's sparks show.
  static constexpr float kFlashSeconds = 0.15f;
  static constexpr float kSparksSeconds = 0.25f;

  // The pose for this frame; `dt` (live seconds) counts the flash and sparks down.
  void Show(engine::SceneObject& self, engine::ModelAction action, float phase, float speed,
            bool swordDrawn, float dt);
  void Flash() { state_.flash = kFlashSeconds; }
  void Sparks() { state_.sparks = kSparksSeconds; }
  // The pose shown last (null when the object has none).
  const engine::ModelPose* Pose() const;

 private:
  struct State {
    engine::Ref<engine::ModelPose> pose;
    float flash = 0.0f;
    float sparks = 0.0f;
  };
  FreshOnCopy<State> state_;
};

}  // namespace platform
