#pragma once
// What the drawn world objects of each scene look like (engine::ModelLook), one file per scene
// (looks_<scene>.cpp), applied at the end of that scene's builder. Nothing in the game reads these
// looks; a front-end draws by them.

#include "engine/model_look.h"
#include "engine/scene.h"

namespace scenes {

struct GameplayParts;

// A look's colours: its main, second and accent colour and the ground material it stands for
// (the skin stays the palette's own default).
inline engine::Palette PaletteOf(engine::Color primary, engine::Color secondary,
                                 engine::Color accent,
                                 engine::Surface material = engine::Surface::None) {
  engine::Palette p;
  p.primary = primary;
  p.secondary = secondary;
  p.accent = accent;
  p.material = material;
  return p;
}

// "2_Gameplay": the player and the sword, the horse and the companion, every level's enemies,
// ground, gates, walls and props, the forest's tree and the level-6 key.
void AddGameplayLooks(GameplayParts& parts);
// The main menu's backdrop: the landscape the menu's camera circles (scenes/main_menu_view.h).
void AddMainMenuLooks(engine::Scene& scene);
// The sword selection screen: the sword on show and the banners beside it.
void AddSwordSelectionLooks(engine::Scene& scene);

}  // namespace scenes
