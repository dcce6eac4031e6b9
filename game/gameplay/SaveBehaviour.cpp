/*
 * Saves the local pose on every enable, so ChangeBehaviour returns the object to where it stood
 * when last enabled.
 */
#include "game/gameplay/SaveBehaviour.h"

#include "engine/engine.h"

namespace game {

void SaveBehaviour::Publish(engine::Operations& ops) {
  ops.Add("ChangeBehaviour", &SaveBehaviour::ChangeBehaviour);
}

void SaveBehaviour::OnEnabled() {
  position = Object().LocalPosition();
  rotation = Object().LocalEuler();
}

void SaveBehaviour::OnStart() {
  // The marker gets the same parent as this object, so the saved local position means the same
  // spot for both.
  engine::SceneObject& marker = engine::Objects::Create("Dummy Target", Object().Parent());
  marker.SetLocalPosition(position);
  dummyTarget = engine::Ref<engine::SceneObject>(marker);
}

void SaveBehaviour::ChangeBehaviour() {
  Object().SetLocalPosition(position);
  Object().SetLocalEuler(rotation);
}

}  // namespace game
