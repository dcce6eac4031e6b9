#pragma once
// Bobs its object up and down for ever: a ping-pong move to local height 0.98 at one unit per
// second.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class ArrowEffect : public engine::Behaviour {
 public:
  void OnStart() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
