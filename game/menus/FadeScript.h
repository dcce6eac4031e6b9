#pragma once
// Fades a full-screen overlay in (transparent to opaque) or out over half a second of scaled
// time; while a fade-in runs the overlay blocks touches on the controls beneath. Scenes call it
// through their own buttons and events, or through the static instance.

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace game {

class FadeScript : public engine::Behaviour {
 public:
  // The fade behaviour of the current scene (empty once its object is gone).
  static engine::Ref<FadeScript> Static;

  engine::Ref<engine::CanvasGroup> fadeImg;  // designer-set: the overlay

  void OnFirstActivation() override;
  void Publish(engine::Operations& ops) override;

  void FadeIn();
  void FadeOut();
  // By value: a timed routine outlives the call that starts it.
  engine::Routine FadeCanvasGroup(engine::Ref<engine::CanvasGroup> cg, float start, float end,
                                  float lerpTime);
};

}  // namespace game
