#pragma once
// Clears the per-level fields of the shared game state each time the gameplay scene loads, before
// any of the scene's behaviours starts.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class ResetVariables : public engine::Behaviour {
 public:
  void OnFirstActivation() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
