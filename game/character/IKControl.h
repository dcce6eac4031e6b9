#pragma once
// Pins a character's hands and feet to target points through its animator's inverse kinematics,
// and switches the character's ragdoll physics on or off.

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "game/character/IKPointsClass.h"

namespace game {

class IKControl : public engine::Behaviour {
 public:
  // Designer-set.
  engine::Ref<engine::SceneObject> player;
  bool ikActive = false;
  using IKPointsClass = game::IKPointsClass;
  IKPointsClass IKPoints;
  // The animator of `player`, looked up at first activation.
  engine::Ref<engine::Animator> animator;

  void OnFirstActivation() override;
  void OnIKPass() override;
  // true: the body parts are physics-driven with their colliders on; false: kinematic with their
  // colliders off. Parts on inactive objects are left alone.
  void DisableRagdoll(bool active);
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void DisableRagdollOp(int active) { DisableRagdoll(active != 0); }
  void Pin(engine::IKGoal goal, const engine::Ref<engine::SceneObject>& target);
  static void CollectParts(const engine::SceneObject& root, std::vector<engine::RigidBody*>& bodies,
                           std::vector<engine::Collider*>& colliders);
};

}  // namespace game
