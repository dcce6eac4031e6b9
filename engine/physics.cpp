#include "engine/physics.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace engine {

Vec3 Collider::WorldMin() const {
  Vec3 s = glm::abs(size * Object().LossyScale());
  return Object().TransformPoint(center) - s * 0.5f;
}

Vec3 Collider::WorldMax() const {
  Vec3 s = glm::abs(size * Object().LossyScale());
  return Object().TransformPoint(center) + s * 0.5f;
}

bool Collider::Touches(const Collider& other) const {
  Vec3 a0 = WorldMin(), a1 = WorldMax(), b0 = other.WorldMin(), b1 = other.WorldMax();
  for (int i = 0; i < 3; ++i) {
    if (a1[i] < b0[i] || b1[i] < a0[i]) return false;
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
