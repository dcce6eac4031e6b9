#pragma once
// Pieces the menu screens' scene data share: buttons bound to a behaviour's operation, sound
// sources, and the fade overlay with the replay control that every selection screen carries.

#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace scenes {

// A button object named "<owner>.<op>" or "<owner>.<op>(<arg>)", bound to `target`'s `op`.
engine::Button& AddBoundButton(engine::Scene& scene, engine::SceneObject* parent,
                               engine::Behaviour& target, const std::string& owner,
                               const std::string& op, std::optional<int> arg = std::nullopt);

// A button object `name` with an image, bound to `target`'s `op`.
engine::SceneObject& AddImageButton(engine::Scene& scene, engine::SceneObject& parent,
                                    const std::string& name, engine::Behaviour& target,
                                    const std::string& op, std::optional<int> arg = std::nullopt);

// A non-looping source on an object of its own, playing a 1 s clip named after the object.
engine::AudioSource& AddSound(engine::Scene& scene, engine::SceneObject* parent,
                              const std::string& name);

// The `FadeScript` overlay (shown, transparent, not blocking) and the `Replay.BtnReplay` control,
// under `canvas`; the overlay is created last so it lies above everything created before.
void AddFadeAndReplay(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace scenes
