#pragma once
// Sits on an audio template of the melee controller: a copy removes itself once its clip has
// ended (or never started).

#include <memory>

#include "engine/behaviour.h"

namespace platform {

class MeleeSoundCopy : public engine::Behaviour {
 public:
  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace platform
