/*
 * Turns a character's health into an image's fill, looking the image up whenever its handle is
 * empty.
 */
#include "platform/HealthBarFill.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "platform/MeleeCharacter.h"

namespace platform {

float HealthBarFill::FillFor(float health, float startHealth) {
  // No usable ratio here: positive health, infinity included, shows full; zero, negative or NaN
  // health shows empty.
  if (!(startHealth > 0.0f) || !std::isfinite(health)) return health > 0.0f ? 1.0f : 0.0f;
  return std::clamp(health / startHealth, 0.0f, 1.0f);
}

void HealthBarFill::OnFrame() {
  const MeleeCharacter* c = character.get();
  if (!c) return;
  if (!image_) image_.Reset(Object().Get<engine::Image>());
  if (engine::Image* image = image_.get()) {
    image->SetFillAmount(FillFor(c->Health(), c->StartHealth()));
  }
}

}  // namespace platform
