/*
 * Plays a sound or fills a loading bar, doing nothing when the object is absent.
 */
#include "game/menus/MenuControls.h"

#include "engine/ui.h"

namespace game::menu {

void PlaySound(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.get()) s->Play();
}

void ShowLoadProgress(const engine::Ref<engine::SceneObject>& filling,
                      const engine::SceneLoad& bar) {
  engine::SceneObject* f = filling.get();
  engine::Image* image = f ? f->Get<engine::Image>() : nullptr;
  if (!image) return;
  // Progress 0.4 fills 0.5; a finished load skips the added 0.1 and fills exactly 1.
  image->SetFillAmount(bar.IsDone() ? 1.0f : static_cast<float>(bar.Progress() + 0.1));
}

}  // namespace game::menu
