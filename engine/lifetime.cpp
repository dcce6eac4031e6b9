#include "engine/lifetime.h"

#include <cassert>

#include "engine/behaviour.h"
#include "engine/frame_walks.h"
#include "engine/scene.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/tween_runner.h"

namespace engine {

namespace {
// The scene a new object joins: its parent's, or the active scene.
Scene& SceneFor(const SceneManager& scenes, const SceneObject* parent) {
  if (parent && parent->OwnerScene()) return *parent->OwnerScene();
  assert(scenes.Active() && "no active scene to create an object in");
  return *scenes.Active();
}

std::shared_ptr<SceneObject> CopyTree(const SceneObject& src) {
  auto o = std::make_shared<SceneObject>(src.Name());
  o->SetTag(src.Tag());
  o->SetLocalPosition(src.LocalPosition());
  o->SetLocalRotation(src.LocalRotation());
  o->SetLocalScale(src.LocalScale());
  o->SetShown(src.Shown());
  for (auto& c : src.Components()) o->Attach(c->Clone());
  for (auto& ch : src.Children()) {
    if (ch->IsDestroyed()) continue;
    auto copy = CopyTree(*ch);
    copy->SetParent(o.get());
  }
  return o;
}
}  // namespace

SceneObject* ObjectLifetime::FirstStillToFinalize(
    const std::vector<std::shared_ptr<SceneObject>>& list) {
  for (const auto& o : list) {
    if (!o->IsDestroyed() && !o->IsFinalizing()) return o.get();
  }
  return nullptr;
}

SceneObject& ObjectLifetime::CreateObject(std::string name, SceneObject* parent) {
  Scene& scene = SceneFor(scenes_, parent);
  return scene.Create(std::move(name), parent);
}

SceneObject& ObjectLifetime::Instantiate(const SceneObject& original, SceneObject* parent,
                                         std::optional<Vec3> position,
                                         std::optional<Quat> rotation) {
  std::shared_ptr<SceneObject> copy = CopyTree(original);
  SceneObject::EngineAccess::Adopt(*copy, SceneFor(scenes_, parent), parent);
  if (position) copy->SetPosition(*position);
  if (rotation) copy->SetRotation(*rotation);
  copy->RefreshSubtree();
  return *copy;
}

void ObjectLifetime::Destroy(SceneObject& object) {
  if (object.IsDestroyed() || object.IsDestructionPending()) return;
  SceneObject::EngineAccess::MarkDestructionPending(object);
  pendingDestroy_.push_back(Ref<SceneObject>(object));
}

void ObjectLifetime::DestroyNow(SceneObject& object) {
  if (object.IsDestroyed()) return;
  Finalize(object);
}

void ObjectLifetime::Finalize(SceneObject& o) {
  if (o.IsDestroyed()) return;
  std::shared_ptr<SceneObject> keep = o.shared_from_this();
  bool live = o.IsLive();
  // Marked before any moment runs: a routine or delayed call started from OnDisabled or
  // OnDestroyed (of this object or a child) would otherwise outlive the behaviour it runs on.
  SceneObject::EngineAccess::BeginFinalizing(o);
  // Children first leave the world, then the object itself. A moment may add to the list or take
  // from it (a child letting go of this object in OnDisabled), so the list is searched again
  // after every destruction for the first child still to go; what left the list before its turn
  // is spared. Components: an index loop, as a moment may only add to that list.
  while (SceneObject* child = FirstStillToFinalize(o.Children())) Finalize(*child);
  for (size_t i = 0; i < o.Components().size(); ++i) {
    std::shared_ptr<Component> c = o.Components()[i];
    if (auto* b = c->AsBehaviour()) {
      scheduler_.EndRoutines(*b);
      if (live && Behaviour::EngineAccess::TakeDisable(*b)) {
        walks_.MarkChanged();
        b->OnDisabled();
      }
      if (live && Behaviour::EngineAccess::TakeDestroyed(*b)) b->OnDestroyed();
    }
  }
  SceneObject::EngineAccess::MarkDestroyed(o);
  for (auto& c : o.Components()) Component::EngineAccess::Detach(*c);
  tweens_.KillFor(o);
  needsSweep_ = true;
}

void ObjectLifetime::FinishDestructions() {
  // Destructions requested while finishing others are carried out in the same pass.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    std::weak_ptr<SceneObject> w = pendingDestroy_[i].Weak();
    if (auto p = w.lock()) Finalize(*p);
  }
  pendingDestroy_.clear();
  Sweep();
}

void ObjectLifetime::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  walks_.MarkChanged();  // the lists may name behaviours about to be freed
  // A routine's frame may point into its behaviour: frames go before the objects they serve.
  scheduler_.FreeEndedRoutines();
  if (Scene* active = scenes_.Active()) Scene::EngineAccess::SweepDestroyed(*active);
  Scene::EngineAccess::SweepDestroyed(scenes_.Survivors());
  tweens_.DropDone();
  scheduler_.DropDeadCalls();
}

}  // namespace engine
