#pragma once
// The player's arena-zone detector, a trigger volume on a child of the player: walking into a
// zone tagged "Action" starts the arena music, leaving it for 2 s ends it. A quick re-entry keeps
// the music going without a break.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class PlayerChecker : public engine::Behaviour {
 public:
  void OnStart() override { enter = false; }
  void OnVolumeEnter(engine::Collider& other) override;
  void OnVolumeExit(engine::Collider& other) override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine ExitLater();
  bool enter = false;
};

}  // namespace game
