#pragma once
// Blinks the emission of the first material of an object drawn by a plain mesh renderer: on for
// `firstDelay`, off for `secondDelay`, for as long as the object is active. The loop starts
// every time it is enabled.

#include <memory>

#include "engine/material.h"
#include "engine/ref.h"
#include "game/effects/EmissionBlink.h"

namespace game {

class EmissionM : public EmissionBlink {
 public:
  // Looked up from the object's own renderer when the loop starts.
  engine::Ref<engine::MeshRenderer> skin;

  void OnEnabled() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 protected:
  engine::Renderer* Skin() const override { return skin.get(); }
};

}  // namespace game
