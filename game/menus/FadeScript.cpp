/*
 * Both fades set the overlay's starting alpha at once and then leave the rest to FadeCanvasGroup,
 * a routine that moves alpha a step each frame until the time is up. FadeIn turns input blocking
 * on, and the routine's last step turns it off.
 */
#include "game/menus/FadeScript.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.5f;
}  // namespace

engine::Ref<FadeScript> FadeScript::Static;

void FadeScript::Publish(engine::Operations& ops) {
  ops.Add("FadeIn", &FadeScript::FadeIn);
  ops.Add("FadeOut", &FadeScript::FadeOut);
}

void FadeScript::OnFirstActivation() { Static = engine::Ref<FadeScript>(*this); }

void FadeScript::FadeIn() {
  engine::CanvasGroup* group = fadeImg.get();
  if (!group) return;
  group->blocksInput = true;
  group->alpha = 0;
  StartRoutine(FadeCanvasGroup(fadeImg, 0, 1, kFadeSeconds));
}

void FadeScript::FadeOut() {
  engine::CanvasGroup* group = fadeImg.get();
  if (!group) return;
  // The image may be disabled when the fade begins, and alpha alone would not make it visible.
  if (auto* image = group->Object().Get<engine::Image>()) image->SetEnabled(true);
  group->alpha = 1;
  StartRoutine(FadeCanvasGroup(fadeImg, 1, 0, kFadeSeconds));
}

engine::Routine FadeScript::FadeCanvasGroup(engine::Ref<engine::CanvasGroup> cg, float start,
                                            float end, float lerpTime) {
  // Progress is measured from this moment rather than summed per frame, so uneven frames don't
  // change the fade's length.
  const double startTime = engine::Time::Now();
  for (;;) {
    double elapsed = engine::Time::Now() - startTime;
    // A span that is not a positive number of seconds ends the fade at once.
    bool reached = !(lerpTime > 0) || engine::TimeReached(elapsed, lerpTime);
    // Testing reached first avoids dividing by a zero span. Fading 1 to 0 over 0.5 s, 0.125 s
    // gives fraction 0.25 and alpha 0.75.
    float fraction = reached ? 1.0f : static_cast<float>(elapsed / lerpTime);
    if (engine::CanvasGroup* g = cg.get()) {
      g->alpha = std::clamp(start + (end - start) * fraction, 0.0f, 1.0f);
    }
    if (reached) {
      // Whichever group was faded, the overlay is what stops blocking.
      if (engine::CanvasGroup* overlay = fadeImg.get()) overlay->blocksInput = false;
      co_return;
    }
    co_await engine::WaitFrameEnd();
  }
}

}  // namespace game
