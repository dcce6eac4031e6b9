#pragma once
// A box of the live world that characters stand on and cannot pass through: a stretch of ground,
// a wall. It is the collider on its own object; only boxes whose object is active take part, so
// each level's ground counts only while that level is played. A gate wall (GateWall) stands only
// while its door is shut.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/physics.h"
#include "platform/CharacterMotor.h"

namespace platform {

class SolidBox : public engine::Behaviour {
 public:
  ~SolidBox() override;

  // Whether the box stands in the way now.
  virtual bool Stands() const { return true; }
  // The world box of the object's collider; false when it has none that takes part.
  bool WorldBox(Box& out) const;

  void OnEnabled() override;
  void OnDisabled() override;

  // Fills `out` with the world boxes that stand now; `out` keeps its capacity between calls.
  static void Standing(std::vector<Box>& out);
  // The same, gathered once per frame of the current engine (and again when a box joins or
  // leaves) and shared by every character that moves in it.
  static const std::vector<Box>& StandingThisFrame();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void Leave();
};

}  // namespace platform
