#pragma once
// A health bar that shows a character's health: every frame it sets the fill of the image on its
// own object to the character's health over the health it started with (full at that health and
// above, empty when dead). Scene data puts it on the HUD's bar and names the character.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace platform {

class MeleeCharacter;

class HealthBarFill : public engine::Behaviour {
 public:
  engine::Ref<MeleeCharacter> character;

  // The fill for `health` of `startHealth`: 0..1.
  static float FillFor(float health, float startHealth);

  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace platform
