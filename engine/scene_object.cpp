/*
 * Keeps the tree of scene objects together with their active state, components and placement. A
 * change of visibility or parent runs down the subtree through RefreshSubtree, which works out the
 * active flag and then notifies components, though only in a live scene; objects built before that
 * get their pass from ActivateLoaded. Placement is stored relative to the parent, and world values
 * are worked out on demand and kept with a clock stamp. Parents hold their children by shared
 * pointer while the link back up is a plain pointer, so unlinking has to deal with both
 * directions.
 */
#include "engine/scene_object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeindex>
#include <unordered_map>

#include "engine/behaviour.h"
#include "engine/frame_walks.h"
#include "engine/scene.h"
#include "engine/trace.h"

namespace engine {

namespace {
// Equal to the bit (== would take -0 for 0, and traces print the sign).
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

bool IsGone(const SceneObject& o) { return o.IsDestroyed(); }
bool IsGone(const Component& c) { return !c.HasObject() || c.Object().IsDestroyed(); }

// ---- Component ----------------------------------------------------------------------------

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Outside a live scene only the flag changes; the component is notified later, when its object
  // is activated.
  if (object_ && object_->IsLive()) OnStateChanged();
}

std::string_view Component::TypeName() const {
  // One entry per dynamic type. The returned view points into this map, whose elements stay in
  // place when it grows, so it remains valid as further types are added.
  static std::unordered_map<std::type_index, std::string> names;
  std::type_index key(typeid(*this));
  auto it = names.find(key);
  if (it != names.end()) return it->second;
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string full = (status == 0 && d) ? d : typeid(*this).name();
  std::free(d);
  // Keeps what follows the last "::", so "game::Door" becomes "Door".
  size_t cut = full.rfind("::");
  std::string name = cut == std::string::npos ? full : full.substr(cut + 2);
  return names.emplace(key, std::move(name)).first->second;
}

std::shared_ptr<Component> Component::Clone() const {
  std::fprintf(stderr, "engine: component %s cannot be copied from a template\n",
               std::string(TypeName()).c_str());
  // A component type that is to be copied from a template must override Clone; reaching this base
  // version ends the program.
  std::abort();
}

// ---- SceneObject --------------------------------------------------------------------------

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  for (auto& c : components_) {
    Component::EngineAccess::Detach(*c);
    // A component can outlive its object when someone else holds a shared pointer to it, so its
    // back pointer must not be left on freed memory. Detach runs first, while the link still
    // stands.
    c->object_ = nullptr;
  }
}

bool SceneObject::IsLive() const { return scene_ && scene_->Live() && !destroyed_; }

void SceneObject::SetShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  if (IsLive()) Trace(shown ? "show" : "hide", name_);
  RefreshSubtree();
}

void SceneObject::UpdateActive() {
  // Reads the parent's stored flag instead of walking up, so a parent must be updated before its
  // children. RefreshSubtree and ActivateLoaded both go from the top down for this reason.
  active_ = !destroyed_ && shown_ && (!parent_ || parent_->active_);
}

void SceneObject::RefreshComponents() {
  if (!IsLive()) return;
  // Index loop: a moment may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The shared pointer keeps the component alive through its own call, even if that call changes
    // the list.
    std::shared_ptr<Component> keep = components_[i];
    keep->OnStateChanged();
  }
}

void SceneObject::RefreshSubtree() {
  UpdateActive();
  RefreshComponents();
  for (size_t i = 0; i < children_.size(); ++i) {
    std::shared_ptr<SceneObject> keep = children_[i];
    keep->RefreshSubtree();
  }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // The world placement has to be read before any link changes, since afterwards it would be
  // worked out from the new parent.
  Vec3 wp = Position();
  Quat wr = Rotation();
  // The old list may hold the last other reference, so this one keeps the object alive between the
  // erase and the insertion.
  std::shared_ptr<SceneObject> self = shared_from_this();
  auto detach = [&](std::vector<std::shared_ptr<SceneObject>>& v) {
    v.erase(std::remove(v.begin(), v.end(), self), v.end());
  };
  if (parent_) {
    detach(parent_->children_);
  } else if (scene_) {
    detach(scene_->roots_);
  }
  parent_ = parent;
  Moved();
  if (parent) {
    parent->children_.push_back(self);
    SetSceneRecursive(parent->scene_);
  } else if (scene_) {
    scene_->roots_.push_back(self);
  }
  if (keepWorld) {
    // Both setters convert to local values under the new parent. Scale is not adjusted, so the
    // world scale may change; without keepWorld the local placement stays and the object may jump.
    SetPosition(wp);
    SetRotation(wr);
  }
  // The tree order changed: the frame loop's lists follow it.
  if (FrameWalks* walks = FrameWalks::Running()) walks->MarkChanged();
  RefreshSubtree();
}

void SceneObject::ActivateLoaded() {
  if (destroyed_) return;
  UpdateActive();
  // Nothing below an inactive object can be active, so the whole branch is left alone.
  if (!IsActive()) return;
  RefreshComponents();
  // The children as they stand now: one that moves out of the scene during its own first
  // activation (a survivor) must not make the walk skip the one after it. Objects created during
  // the walk are activated as they are made.
  std::vector<std::shared_ptr<SceneObject>> children = children_;
  for (auto& c : children) {
    if (c->parent_ == this) c->ActivateLoaded();
  }
}

void SceneObject::MarkDestructionPending() {
  pendingDestroy_ = true;
  for (auto& c : children_) c->MarkDestructionPending();
}

// Links an object into the scene without notifying components or working out the active flag;
// ActivateLoaded or a refresh must follow for that.
void SceneObject::Adopt(Scene& scene, SceneObject* parent) {
  shown_ = true;
  SetSceneRecursive(&scene);
  if (parent) {
    parent_ = parent;
    Moved();
    parent->children_.push_back(shared_from_this());
  } else {
    scene.roots_.push_back(shared_from_this());
  }
}

void SceneObject::MoveRootTo(Scene& scene) {
  std::shared_ptr<SceneObject> keep = shared_from_this();
  if (scene_) std::erase(scene_->roots_, keep);
  scene.roots_.push_back(keep);
  SetSceneRecursive(&scene);
}

void SceneObject::SweepDestroyed(std::vector<std::shared_ptr<SceneObject>>& objects) {
  std::erase_if(objects, [](const std::shared_ptr<SceneObject>& o) {
    if (o->destroyed_) {
      // Someone may still hold the removed object, and its former parent may be freed first, so
      // the plain pointer is cleared. Its own children stay attached to it; only surviving objects
      // are searched further.
      o->parent_ = nullptr;
      o->Moved();
      return true;
    }
    return false;
  });
  for (auto& o : objects) SweepDestroyed(o->children_);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name && !c->destroyed_) return c.get();
  }
  return nullptr;
}

// Depth first: with children A and X, where A has its own child X, the X under A is found before
// the direct child. Destroyed branches are skipped whole, hidden ones are not.
SceneObject* SceneObject::FindInChildren(std::string_view name) const {
  for (auto& c : children_) {
    if (c->destroyed_) continue;
    if (c->name_ == name) return c.get();
    if (SceneObject* found = c->FindInChildren(name)) return found;
  }
  return nullptr;
}

Mat4 SceneObject::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved: with scale 2, no rotation and position
  // (1,0,0), the point (1,0,0) lands on (3,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  m = glm::scale(m, localScale_);
  return m;
}

Mat4 SceneObject::WorldMatrix() const {
  // Worked out as before and kept: the same product gives the same bits, cached or not.
  if (worldMatrixAt_ == 0 || PlacementStamp() > worldMatrixAt_) {
    worldMatrix_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
    worldMatrixAt_ = transformClock_;
  }
  return worldMatrix_;
}

Vec3 SceneObject::Position() const {
  if (!parent_) return localPosition_;
  // Kept like the world rotation: the same product gives the same bits, cached or not.
  if (worldPositionAt_ == 0 || PlacementStamp() > worldPositionAt_) {
    worldPosition_ = Vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f));
    worldPositionAt_ = transformClock_;
  }
  return worldPosition_;
}

std::uint64_t SceneObject::PlacementStamp() const {
  std::uint64_t latest = movedAt_;
  // Taking the latest stamp among the ancestors lets a moved parent outdate its descendants' kept
  // values without visiting them.
  for (const SceneObject* o = parent_; o; o = o->parent_) latest = std::max(latest, o->movedAt_);
  return latest;
}

const Mat4& SceneObject::InverseWorldMatrix() const {
  if (inverseWorldAt_ == 0 || PlacementStamp() > inverseWorldAt_) {
    inverseWorld_ = glm::inverse(WorldMatrix());
    inverseWorldAt_ = transformClock_;
  }
  return inverseWorld_;
}

void SceneObject::SetPosition(Vec3 world) {
  // With an unrotated parent at (10,0,0) and scale 2, world (14,0,0) gives local (2,0,0).
  Vec3 local = parent_ ? Vec3(parent_->InverseWorldMatrix() * glm::vec4(world, 1.0f)) : world;
  // The same bits: the placement holds, and what was worked out from it still stands.
  if (SameBits(local, localPosition_)) return;
  localPosition_ = local;
  Moved();  // after the change: what is worked out from the placement from here on sees it
}

Quat SceneObject::Rotation() const {
  if (!parent_) return localRotation_;
  if (worldRotationAt_ == 0 || PlacementStamp() > worldRotationAt_) {
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
    worldRotationAt_ = transformClock_;
  }
  return worldRotation_;
}

void SceneObject::SetRotation(Quat world) {
  // Undoes the parent's rotation, so that parent times local gives the requested world rotation
  // again.
  Quat local = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
  if (SameBits(local, localRotation_)) return;  // the placement holds
  localRotation_ = local;
  Moved();
}

Vec3 SceneObject::Euler() const {
  Quat q = Rotation();
  // Keyed on the rotation's bits rather than a stamp, so moving without turning does not repeat
  // the conversion.
  if (!eulerRead_.valid || !SameBits(q, eulerRead_.rotation)) {
    eulerRead_ = {q, QuatToEuler(q), true};
  }
  return eulerRead_.degrees;
}

void SceneObject::SetEuler(Vec3 degrees) {
  if (!eulerWritten_.valid || !SameBits(degrees, eulerWritten_.degrees)) {
    eulerWritten_ = {EulerToQuat(degrees), degrees, true};
  }
  // Runs even when the angles are unchanged, because the parent or the object may have turned
  // since they were last set.
  SetRotation(eulerWritten_.rotation);
}

Vec3 SceneObject::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  return Vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
  assert(!c->object_ && "component already attached");
  // The back pointer is set before DetectPhases and OnAttached so that both can reach the object.
  c->object_ = this;
  if (Behaviour* b = c->AsBehaviour()) b->DetectPhases();
  components_.push_back(c);
  // A type that had no component may have one now.
  found_ = {};
  c->attached_ = true;
  c->OnAttached();
  if (IsLive()) c->OnStateChanged();
}

// ---- Scene --------------------------------------------------------------------------------

Scene::~Scene() {
  for (auto& r : roots_) r->parent_ = nullptr;
}

void Scene::SweepDestroyed() { SceneObject::SweepDestroyed(roots_); }

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(std::move(name));
  // The parent's scene wins over the one Create was called on, so a subtree never spans two scenes
  // here.
  o->scene_ = parent ? parent->scene_ : this;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  o->UpdateActive();
  if (o->IsLive()) o->RefreshSubtree();
  return *o;
}

}  // namespace engine
