#pragma once
// Box colliders, rigid bodies and contacts. Boxes are axis-aligned in world space: the object's
// world position plus `center`, sized by `size` times the object's world scale.
//
// Contacts (step 4 of a frame): a trigger volume touching any collider gives OnVolumeEnter /
// OnVolumeExit to the behaviours of both objects, no rigid body needed; two solid colliders, one
// of them on an object with a rigid body, give OnCollision to both when they first touch.
// Colliders of the same object never touch. Disabling a collider or deactivating its object ends
// its contacts without an exit.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider : public Component {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  bool isTrigger = false;

  Vec3 WorldMin() const;
  Vec3 WorldMax() const;
  bool Touches(const Collider& other) const;
  // Taking part in contacts: enabled, on an active live object.
  bool InWorld() const;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

 protected:
  void OnAttached() override;
  void OnDetached() override;
};

class RigidBody : public Component {
 public:
  bool kinematic = false;
  bool useGravity = true;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace engine
