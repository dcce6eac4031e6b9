#include "game/character/IKControl.h"

#include <vector>

#include "engine/physics.h"

namespace game {

using engine::IKGoal;

void IKControl::Publish(engine::Operations& ops) {
  ops.Add("DisableRagdoll", &IKControl::DisableRagdollOp);
}

void IKControl::OnFirstActivation() {
  engine::SceneObject* p = player.get();
  animator = p ? p->Get<engine::Animator>() : nullptr;
}

void IKControl::OnIKPass() {
  engine::Animator* a = animator.get();
  if (!a || !a->Enabled()) return;

  if (!ikActive) {
    // Only the right hand lets go; the other limbs keep what they had.
    a->SetIKPositionWeight(IKGoal::RightHand, 0.0f);
    a->SetIKRotationWeight(IKGoal::RightHand, 0.0f);
    return;
  }

  for (IKGoal g : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::RightFoot, IKGoal::LeftFoot}) {
    a->SetIKPositionWeight(g, 1.0f);
    a->SetIKRotationWeight(g, 1.0f);
  }
  Pin(IKGoal::LeftHand, IKPoints.leftHand);
  Pin(IKGoal::RightHand, IKPoints.rightHand);
  Pin(IKGoal::RightFoot, IKPoints.rightFoot);
  Pin(IKGoal::LeftFoot, IKPoints.leftFoot);
}

void IKControl::Pin(IKGoal goal, const engine::Ref<engine::SceneObject>& target) {
  engine::SceneObject* t = target.get();
  if (!t) return;  // the goal keeps weight 1 without a new position
  animator->SetIKPosition(goal, t->Position());
  animator->SetIKRotation(goal, t->Rotation());
}

void IKControl::DisableRagdoll(bool active) {
  engine::SceneObject* p = player.get();
  if (!p) return;
  // The player's own parts, then those of its active descendants; parts under an inactive
  // object are left as they are.
  std::vector<engine::RigidBody*> bodies;
  std::vector<engine::Collider*> colliders;
  CollectParts(*p, bodies, colliders);
  for (engine::RigidBody* b : bodies) b->kinematic = !active;
  for (engine::Collider* c : colliders) c->SetEnabled(active);
}

void IKControl::CollectParts(const engine::SceneObject& root,
                             std::vector<engine::RigidBody*>& bodies,
                             std::vector<engine::Collider*>& colliders) {
  for (const auto& c : root.Components()) {
    if (auto* b = dynamic_cast<engine::RigidBody*>(c.get())) bodies.push_back(b);
    if (auto* k = dynamic_cast<engine::Collider*>(c.get())) colliders.push_back(k);
  }
  for (const auto& child : root.Children()) {
    if (!child->IsActive()) continue;
    CollectParts(*child, bodies, colliders);
  }
}

}  // namespace game
