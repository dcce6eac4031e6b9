#pragma once
// Sits on the level-6 key: the player's body bumping into it takes the key (the shared
// `KeyCollected` flag) and removes it.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class KeyGraber : public engine::Behaviour {
 public:
  void OnStart() override { once = false; }
  void OnCollision(engine::Collider& other) override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  bool once = false;
};

}  // namespace game
