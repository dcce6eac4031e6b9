#pragma once
// Scene objects: a name, a tag, a shown flag, a place in the tree, a transform and components.
// An object is active when it and all its ancestors are shown.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/type_key.h"

namespace engine {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  explicit SceneObject(std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  // The object's own flag. Changes after the scene is built are traced as show / hide.
  bool Shown() const { return shown_; }
  void SetShown(bool shown);
  void Show() { SetShown(true); }
  void Hide() { SetShown(false); }
  // Shown with every ancestor, and not destroyed.
  bool IsActive() const { return active_; }

  SceneObject* Parent() const { return parent_; }
  const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Moves the object under `parent` (nullptr: a root of its scene), keeping its local transform
  // or, when keepWorld, its world placement.
  void SetParent(SceneObject* parent, bool keepWorld = false);
  // A direct child by name, or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // The first descendant by name, depth first, or nullptr.
  SceneObject* FindInChildren(std::string_view name) const;

  // Transform.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Moved();
  }
  Vec3 LocalEuler() const { return QuatToEuler(localRotation_); }
  void SetLocalEuler(Vec3 degrees) {
    localRotation_ = EulerToQuat(degrees);
    Moved();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }
  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  // glm::inverse(WorldMatrix()), worked out once per placement.
  const Mat4& InverseWorldMatrix() const;
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  // QuatToEuler(Rotation()) and SetRotation(EulerToQuat(degrees)), the last answer of each kept
  // (a character facing the same way frame after frame reads and writes the same angles).
  Vec3 Euler() const;
  void SetEuler(Vec3 degrees);
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 TransformPoint(Vec3 local) const;
  // When the world placement last changed: the latest stamp of a change to the local transform
  // or the parent of this object or any ancestor. Stamps come from one clock that only goes
  // forward, so a value worked out from the placement at stamp T still holds while this is <= T.
  std::uint64_t PlacementStamp() const;
  static std::uint64_t TransformClock() { return transformClock_; }

  // Components. Adding one to an active object during play activates it at once.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  void Attach(std::shared_ptr<Component> c);
  // The first component that is a T. The last few answers are kept: components are only ever
  // added (at the end), so an answer holds until the next one is attached.
  template <class T>
  T* Get() const {
    const TypeKey key = KeyOf<T>();
    for (const Found& f : found_) {
      if (f.key == key) return static_cast<T*>(f.component);
    }
    T* first = nullptr;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        first = t;
        break;
      }
    }
    found_[foundNext_] = {key, const_cast<void*>(static_cast<const void*>(first))};
    foundNext_ = static_cast<std::uint8_t>((foundNext_ + 1) % found_.size());
    return first;
  }
  // First component of type T on this object or its descendants, depth first.
  template <class T>
  T* GetInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_) return nullptr;
    if (T* t = Get<T>()) return t;
    for (auto& ch : children_) {
      if (T* t = ch->GetInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (auto& ch : children_) ch->GetAllInChildren<T>(out, includeInactive);
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

  // Lifetime.
  bool IsDestroyed() const { return destroyed_; }
  bool IsDestructionPending() const { return pendingDestroy_; }
  // Its destruction is under way (its last moments are being delivered): it still reads active,
  // but takes no new routines or delayed calls, which would outlive it.
  bool IsFinalizing() const { return finalizing_; }
  Scene* OwnerScene() const { return scene_; }
  // Part of a scene that has been built and walked: moments and traces happen.
  bool IsLive() const;
  // Held outside every scene tree, to be copied.
  bool IsTemplate() const { return scene_ == nullptr; }
  // A rigid body is attached: the object's colliders take part in solid collisions.
  bool HasRigidBody() const { return rigidBodies_ > 0; }

  // Engine use: recompute the active state of this subtree and deliver the moments it causes.
  void RefreshSubtree();

  // The engine's hold on an object's life and place, and the only ways it changes them besides
  // the public methods above. Engine use only.
  struct EngineAccess {
    // The first walk of a freshly built scene: activates the object and its subtree, delivering
    // their moments.
    static void ActivateLoaded(SceneObject& o) { o.ActivateLoaded(); }
    // Destroy() was called: the object and its subtree count as gone from here on (Find skips
    // them), and are destroyed at the end of the frame.
    static void MarkDestructionPending(SceneObject& o) { o.MarkDestructionPending(); }
    // Its last moments are about to go out (see IsFinalizing).
    static void BeginFinalizing(SceneObject& o) { o.finalizing_ = true; }
    // Its last moments went out: destroyed, and no longer active.
    static void MarkDestroyed(SceneObject& o) {
      o.destroyed_ = true;
      o.active_ = false;
    }
    // Puts `tree` (a fresh copy, in no scene) into `scene`, under `parent` or as a root, shown.
    // No moment runs: the caller refreshes the subtree once it is placed.
    static void Adopt(SceneObject& tree, Scene& scene, SceneObject* parent) {
      tree.Adopt(scene, parent);
    }
    // Moves a root object, with its subtree, to the roots of `scene`.
    static void MoveRootTo(SceneObject& root, Scene& scene) { root.MoveRootTo(scene); }
  };

 private:
  void Moved() { movedAt_ = ++transformClock_; }
  static inline std::uint64_t transformClock_ = 0;

  friend class Scene;
  friend class RigidBody;
  void SetSceneRecursive(Scene* scene);
  void UpdateActive();
  void RefreshComponents();
  void ActivateLoaded();
  void MarkDestructionPending();
  void Adopt(Scene& scene, SceneObject* parent);
  void MoveRootTo(Scene& scene);
  // Unlinks the destroyed objects among `objects` and their descendants.
  static void SweepDestroyed(std::vector<std::shared_ptr<SceneObject>>& objects);

  std::string name_;
  std::string tag_ = "Untagged";
  bool shown_ = true;
  bool active_ = true;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  bool finalizing_ = false;
  int rigidBodies_ = 0;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t movedAt_ = ++transformClock_;
  // The world matrix, rotation and position as last worked out, each with the transform clock at
  // that moment (0: never). Each holds while PlacementStamp() has not passed its clock: any
  // change to this object or an ancestor, its parent included, moves the stamp on.
  mutable Mat4 worldMatrix_{1.0f};
  mutable std::uint64_t worldMatrixAt_ = 0;
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable std::uint64_t worldRotationAt_ = 0;
  mutable Vec3 worldPosition_{0.0f};
  mutable std::uint64_t worldPositionAt_ = 0;
  // The inverse of the world matrix as last worked out (for children placed in world space),
  // kept like the world matrix.
  mutable Mat4 inverseWorld_{1.0f};
  mutable std::uint64_t inverseWorldAt_ = 0;
  // Get<T>'s last answers by type (a null answer too), replaced in turn.
  struct Found {
    TypeKey key = nullptr;
    void* component = nullptr;
  };
  mutable std::array<Found, 4> found_{};
  // The last rotation Euler() read and its angles; the last angles SetEuler() took and their
  // rotation. Both are pure functions of their input, so a kept answer is the same bits.
  struct EulerMemo {
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 degrees{0.0f};
    bool valid = false;
  };
  mutable EulerMemo eulerRead_;
  EulerMemo eulerWritten_;
  mutable std::uint8_t foundNext_ = 0;
};

}  // namespace engine
