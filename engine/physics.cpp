/*
 * Gives colliders their world boxes and reports their attaching, detaching and state changes to
 * the running contact pass, if there is one. Box queries share one lazily refreshed cache, while
 * rigid bodies only adjust a count on their object.
 */
#include "engine/physics.h"

#include <algorithm>

#include "engine/contacts.h"
#include "engine/scene_object.h"

namespace engine {

Bounds Collider::ComputeWorldBounds() const {
  // The absolute value keeps min below max under mirroring: size 2 at scale -3 gives half 3, not
  // -3, which would swap the corners and break Overlaps.
  Vec3 half = glm::abs(size * Object().LossyScale()) * 0.5f;
  Vec3 mid = Object().TransformPoint(center);
  return {mid - half, mid + half};
}

const Bounds& Collider::CachedWorldBounds() const {
  BoxCache& c = cache_;
  // Centre and size are public fields that can change without notice, so they are compared by
  // value; movement shows through the stamp.
  if (c.at == 0 || c.center != center || c.size != size || Object().PlacementStamp() > c.at) {
    c.box = ComputeWorldBounds();
    c.center = center;
    c.size = size;
    c.at = SceneObject::TransformClock();
  }
  return c.box;
}

Vec3 Collider::WorldMin() const { return WorldBounds().min; }

Vec3 Collider::WorldMax() const { return WorldBounds().max; }

bool Collider::Touches(const Collider& other) const {
  return WorldBounds().Overlaps(other.WorldBounds());
}

bool Collider::InWorld() const {
  return Enabled() && HasObject() && Object().IsActive() && Object().IsLive();
}

void Collider::OnAttached() {
  if (Contacts* contacts = Contacts::Running()) contacts->Join(*this);
}

void Collider::OnDetached() {
  // Its contacts end with it, without an exit: a collider made later at the same address must
  // not inherit them.
  if (Contacts* contacts = Contacts::Running()) contacts->Forget(*this);
}

void Collider::OnStateChanged() {
  if (Contacts* contacts = Contacts::Running()) contacts->Refresh(*this);
}

// A count, not a flag: detaching one of two bodies leaves 1.
void RigidBody::OnAttached() { ++Object().rigidBodies_; }

void RigidBody::OnDetached() { --Object().rigidBodies_; }

}  // namespace engine
