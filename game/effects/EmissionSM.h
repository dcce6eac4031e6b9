#pragma once
// Blinks the emission of the first material of an object drawn by a skinned (animated) mesh
// renderer: on for `firstDelay`, off for `secondDelay`, for as long as the object is active. The
// loop starts once, when it first starts (a loop ended by deactivation does not come back).

#include <memory>

#include "engine/material.h"
#include "engine/ref.h"
#include "game/effects/EmissionBlink.h"

namespace game {

class EmissionSM : public EmissionBlink {
 public:
  // Looked up from the object's own renderer when the loop starts.
  engine::Ref<engine::SkinnedMeshRenderer> skin;

  void OnStart() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 protected:
  engine::Renderer* Skin() const override { return skin.get(); }
};

}  // namespace game
