#pragma once
// Showing and hiding designer-set objects that may have been left unset or destroyed: an empty
// reference is passed over, so a level built without one of its pieces still plays.

#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

inline void Show(engine::SceneObject* o) {
  if (o) o->Show();
}
inline void Hide(engine::SceneObject* o) {
  if (o) o->Hide();
}
inline void Show(const engine::Ref<engine::SceneObject>& o) { Show(o.get()); }
inline void Hide(const engine::Ref<engine::SceneObject>& o) { Hide(o.get()); }
inline void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* p = o.get()) p->SetShown(shown);
}

}  // namespace game
