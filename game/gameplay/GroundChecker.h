#pragma once
// A trigger volume under the playable ground: a player who drops into it loses the level.

#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace game {

class GroundChecker : public engine::Behaviour {
 public:
  void OnStart() override { inside = false; }
  void OnVolumeEnter(engine::Collider& other) override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine Fall(std::string tag);  // by value: the collider may be gone when it resumes
  bool inside = false;
};

}  // namespace game
