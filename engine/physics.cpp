#include "engine/physics.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

namespace {
struct Box {
  Vec3 min, max;
};

// The world placement is worked out once per box: contacts test every pair each frame.
Box WorldBox(const Collider& c) {
  Vec3 half = glm::abs(c.size * c.Object().LossyScale()) * 0.5f;
  Vec3 mid = c.Object().TransformPoint(c.center);
  return {mid - half, mid + half};
}
}  // namespace

Vec3 Collider::WorldMin() const { return WorldBox(*this).min; }

Vec3 Collider::WorldMax() const { return WorldBox(*this).max; }

bool Collider::Touches(const Collider& other) const {
  Box a = WorldBox(*this), b = WorldBox(other);
  for (int i = 0; i < 3; ++i) {
    if (a.max[i] < b.min[i] || b.max[i] < a.min[i]) return false;
  }
  return true;
}

bool Collider::InWorld() const {
  return Enabled() && HasObject() && Object().IsActive() && Object().IsLive();
}

void Collider::OnAttached() {
  if (Engine* e = Engine::CurrentOrNull()) e->colliders.push_back(this);
}

void Collider::OnDetached() {
  if (Engine* e = Engine::CurrentOrNull()) std::erase(e->colliders, this);
}

}  // namespace engine
