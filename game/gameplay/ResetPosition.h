#pragma once
// Puts its object back at a set local position when the object is enabled or disabled, as the
// scene data asks.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class ResetPosition : public engine::Behaviour {
 public:
  // Designer-set.
  float xValue = 0, yValue = 0, zValue = 0;
  bool resetOnEnable = false;
  bool resetOnDisable = false;

  void OnEnabled() override;
  void OnDisabled() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void Reset();
};

}  // namespace game
