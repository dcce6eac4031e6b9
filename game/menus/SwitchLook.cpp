/*
 * Picks one of two prepared captions and an icon from the stored switch value, writing nothing
 * back.
 */
#include "game/menus/SwitchLook.h"

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"

namespace game {

namespace {
constexpr int kStoredOff = 1;
}  // namespace

void SwitchLook::Show() {
  engine::Look* look = Object().Get<engine::Look>();
  if (!look) return;
  // Built on the first call that finds a Look; later changes to name are not picked up.
  if (onCaption_.empty()) {
    onCaption_ = name + ": On";
    offCaption_ = name + ": Off";
  }
  const bool on = engine::Engine::Current().Prefs().GetInt(key) != kStoredOff;
  const std::string& caption = on ? onCaption_ : offCaption_;
  if (look->caption != caption) look->caption = caption;
  look->icon = on ? onIcon : offIcon;
}

}  // namespace game
