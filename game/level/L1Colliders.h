#pragma once
// A training volume of level 1. The `Collider1` volume marks the spot the player walks to first:
// entering it ends the movement lesson and reveals the look pad. Other types only use up their
// one entry.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace game {

enum class ColliderType : std::int32_t { None = 0, Collider1 = 1, Collider2 = 2 };

class L1Colliders : public engine::Behaviour {
 public:
  // Designer-set.
  ColliderType collide = ColliderType::None;

  void OnStart() override { once = false; }
  void OnVolumeEnter(engine::Collider& other) override;

  bool Used() const { return once; }

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine Entered(std::string tag);  // by value: the collider may be gone on resume

  bool once = false;
};

}  // namespace game
