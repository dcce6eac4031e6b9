#pragma once
// The training level's lessons: move to the marked spot, drag the look pad, weak attack, strong
// attack, block. Each lesson hides its hint and, after a short wait, reveals the next hint and the
// controls it teaches; the last one reveals the opponents, the map and the enemy counter.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class L1Script : public engine::Behaviour {
 public:
  // Set when the script starts; read by the gameplay controller and the touch-pad hook.
  static engine::Ref<L1Script> Static;

  // Designer-set: one hint per step (at least 6), and the objects of the last step.
  std::vector<engine::Ref<engine::SceneObject>> tags;
  engine::Ref<engine::SceneObject> trainingObjects;

  bool isWeakAttack = false;
  bool isStrongAttack = false;
  bool isBlocked = false;

  void OnStart() override;
  void Publish(engine::Operations& ops) override;

  void CheckedMovement();
  void WeakAttacked();
  void StrongAttacked();
  void Blocked();

  // The training rule added to the look touch pad's drag handler: the first drag in level 1
  // ends the look lesson.
  static void TouchPadDragged();

  // tags[i], or nullptr when the scene data has no such hint.
  engine::SceneObject* Tag(size_t i) const;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine ActiveWeakAttack();
  engine::Routine ActiveStrongAttack();
  engine::Routine ActiveBlocked();
  engine::Routine MoveForTraining();
};

}  // namespace game
