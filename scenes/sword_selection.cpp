#include <string>

#include "engine/scene_link.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "game/core/SceneNames.h"
#include "game/menus/CardHighlight.h"
#include "scenes/scene_layouts.h"
#include "scenes/scene_looks.h"
#include "scenes/scenes.h"
#include "scenes/screen_controls.h"
#include "scenes/sword_selection_props.h"

namespace scenes {

// The sword-choice screen on the way to the area selection: the swords on show, `Next` to the
// areas and `Back` to the main menu, both at once; the sword display and the banners
// (sword_selection_props.cpp).
void BuildSwordSelection(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.Create("Canvas");
  canvas.Add<engine::Canvas>();
  scene.Create("Title", &canvas).Add<engine::Text>().text = "Choose your sword";
  // The cards: a tap highlights one (display only: no sword choice is stored); the middle one,
  // the sword on show, is highlighted at first.
  auto& choice = scene.Create("SwordCards").Add<game::CardHighlight>();
  for (int i = 1; i <= 3; ++i) {
    std::string name = "Sword" + std::to_string(i);
    engine::SceneObject& card = scene.Create(name, &canvas);
    card.Add<engine::Image>().sprite = engine::MakeSprite(name);
    card.Add<engine::Button>().AddListener(engine::Listener::Bound(choice, "Select", i));
    engine::SceneObject& highlight = scene.Create(name + ".highlight", &card);
    highlight.Add<engine::Image>();
    if (i != 2) highlight.Hide();
    choice.highlights.emplace_back(highlight);
  }
  scene.Create("Next", &canvas)
      .Add<engine::Button>()
      .AddListener(engine::SceneLink(game::kAreaSelectionScene));
  scene.Create("Back", &canvas)
      .Add<engine::Button>()
      .AddListener(engine::SceneLink(game::kMainMenuScene));
  AddSwordSelectionProps(scene, canvas);
  AddSwordSelectionLooks(scene);
  AddFadeAndReplay(scene, canvas);
  LayOutSwordSelection(scene);
}

}  // namespace scenes
