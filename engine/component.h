#pragma once
// A part attached to a scene object: a behaviour, an audio source, a collider, a UI widget.

#include <memory>
#include <string>
#include <string_view>

#include "engine/ref.h"

namespace engine {

class Behaviour;
class SceneObject;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // A copy (for copies of templates) belongs to no object yet.
  Component(const Component& other)
      : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  bool HasObject() const { return object_ != nullptr; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // This component as a behaviour, or nullptr: the frame loop asks it of every component every
  // frame, so it is a stored pointer rather than a cast.
  Behaviour* AsBehaviour() const { return behaviour_; }

  // The class name without namespaces ("ScrollView"), as the scenario runner names it.
  std::string_view TypeName() const;

  // Copies of templates copy every component. Components that can sit on a template override it.
  virtual std::shared_ptr<Component> Clone() const;

  // The engine's hold on a component: the one change it makes from outside. Engine use only.
  struct EngineAccess {
    // The component leaves the world (its object is destroyed): OnDetached, once.
    static void Detach(Component& c) {
      if (!c.attached_) return;
      c.attached_ = false;
      c.OnDetached();
    }
  };

 protected:
  // Registries (colliders, audio sources) hear when a component joins or leaves the world.
  virtual void OnAttached() {}
  virtual void OnDetached() {}
  // The enabled flag or the object's active state changed (behaviours turn it into moments).
  virtual void OnStateChanged() {}

 private:
  friend class SceneObject;
  friend class Behaviour;
  SceneObject* object_ = nullptr;
  Behaviour* behaviour_ = nullptr;
  bool enabled_ = true;
  bool attached_ = false;
};

// Convenience for Clone overrides: `return CloneAs<KeyGraber>(*this);`
template <class T>
std::shared_ptr<Component> CloneAs(const T& self) {
  return std::make_shared<T>(self);
}

}  // namespace engine
