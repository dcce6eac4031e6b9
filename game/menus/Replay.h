#pragma once
// Restarts the scene it is in; a replay control of the scene is bound to BtnReplay.

#include "engine/behaviour.h"

namespace game {

class Replay : public engine::Behaviour {
 public:
  void Publish(engine::Operations& ops) override;
  void BtnReplay();
};

}  // namespace game
