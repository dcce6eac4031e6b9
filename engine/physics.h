#pragma once
// Box colliders, rigid bodies and contacts. Boxes are axis-aligned in world space: the object's
// world position plus `center`, sized by `size` times the object's world scale.
//
// Contacts (step 4 of a frame): a trigger volume touching any collider gives OnVolumeEnter /
// OnVolumeExit to the behaviours of both objects, no rigid body needed; two solid colliders, one
// of them on an object with a rigid body, give OnCollision to both when they first touch.
// Colliders of the same object never touch. Disabling a collider or deactivating its object ends
// its contacts without an exit.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// An axis-aligned box in world space; boxes that share a face or an edge overlap.
struct Bounds {
  Vec3 min{0.0f}, max{0.0f};
  bool Overlaps(const Bounds& other) const {
    for (int i = 0; i < 3; ++i) {
      if (max[i] < other.min[i] || other.max[i] < min[i]) return false;
    }
    return true;
  }
  bool operator==(const Bounds& other) const = default;
};

class Collider : public Component {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  bool isTrigger = false;

  Vec3 WorldMin() const;
  Vec3 WorldMax() const;
  // The box as it stands now, worked out from the object's world placement (and kept while that
  // placement, the centre and the size hold: the same bits as working it out again).
  Bounds WorldBounds() const { return CachedWorldBounds(); }
  bool Touches(const Collider& other) const;
  // Taking part in contacts: enabled, on an active live object.
  bool InWorld() const;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

  // The contact pass's hold on a collider, and the only way it changes one: the pass keeps its
  // bookkeeping on the collider so that it never searches for it. Engine use only.
  struct EngineAccess {
    // The pass's bookkeeping on the collider (see PassState).
    static auto& Pass(Collider& c) { return c.pass_; }
    static const auto& Pass(const Collider& c) { return c.pass_; }
    static const Bounds& Box(Collider& c) { return c.CachedWorldBounds(); }
  };

 protected:
  void OnAttached() override;
  void OnDetached() override;
  // Entering or leaving the world (enabled, object shown, scene live) updates the pass's list.
  void OnStateChanged() override;

 private:
  // The box of the last contact pass, kept while neither the placement of the object (and its
  // ancestors) nor the centre and size change. A copy starts without one.
  struct BoxCache {
    BoxCache() = default;
    BoxCache(const BoxCache&) {}
    BoxCache& operator=(const BoxCache&) = delete;
    Bounds box;
    Vec3 center{0.0f}, size{0.0f};
    std::uint64_t at = 0;  // the transform clock when it was worked out; 0: never
  };
  const Bounds& CachedWorldBounds() const;
  Bounds ComputeWorldBounds() const;

  // The contact pass's bookkeeping on this collider, so that it never searches for it; a copy
  // starts with none of it.
  struct PassState {
    PassState() = default;
    PassState(const PassState&) {}
    PassState& operator=(const PassState&) = delete;
    std::uint64_t joinOrder = 0;    // pairs are taken up in the order colliders joined
    bool listed = false;            // on the list of colliders in the world
    std::uint64_t inWorldPass = 0;  // the last pass that found it in the world
    std::uint32_t passIndex = 0;    // and where in that pass's list
    std::uint64_t listChanged = 0;  // the pass during or after which it last entered or left
    bool changedInPass = false;     // its box or kind changed during the last pass
    // As the last pass found it: its box and what kind of contact it makes.
    Bounds box;
    bool trigger = false;
    bool rigid = false;
    std::vector<Collider*> partners;  // the colliders it touches now, each contact on both sides
  };
  PassState pass_;
  mutable BoxCache cache_;
};

// Its object's colliders take part in solid collisions. The object counts its rigid bodies as
// they are attached and detached, so that contacts never search components for one.
class RigidBody : public Component {
 public:
  bool kinematic = false;
  bool useGravity = true;
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

 protected:
  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
