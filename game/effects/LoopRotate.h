#pragma once
// Turns its object about one local axis at a steady rate without end: a rotation towards a target
// angle so far away (150000 degrees) that the restarts hardly ever come.

#include <memory>

#include "engine/behaviour.h"

namespace game {

class LoopRotate : public engine::Behaviour {
 public:
  enum class rotateType {
    xRotate = 0,
    yRotate = 1,
    zRotate = 2,
    xRotateOpposite = 3,
    yRotateOpposite = 4,
    zRotateOpposite = 5
  };

  rotateType movement = rotateType::xRotate;
  float speed = 0.0f;  // degrees per second

  void OnStart() override { StartRotation(); }
  void StartRotation();
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
