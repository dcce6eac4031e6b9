#pragma once
// The blink shared by the two emission effects: the emission keyword of the renderer's own
// material copy on for `firstDelay`, off for `secondDelay`, again and again while the behaviour
// runs. The two effects differ only in which renderer they look for and when they start.

#include "engine/behaviour.h"
#include "engine/material.h"

namespace game {

class EmissionBlink : public engine::Behaviour {
 public:
  float firstDelay = 1.0f;
  float secondDelay = 1.0f;

 protected:
  // The renderer whose material blinks; empty when the scene gave the object none.
  virtual engine::Renderer* Skin() const = 0;
  engine::Routine Glow();
};

}  // namespace game
