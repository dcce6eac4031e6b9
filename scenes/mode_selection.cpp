/*
 * Builds the mode choice as one behaviour on a root object and a separate canvas of widgets that
 * call it. Each widget is bound to an operation by name, and the behaviour in turn holds
 * references to the cards, Play and the loading panel, so it has to exist before them.
 */
#include <string>

#include "engine/texture.h"
#include "engine/ui.h"
#include "game/menus/ModeSelection.h"
#include "scenes/scene_layouts.h"
#include "scenes/scenes.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {
constexpr int kModes = 2;
}  // namespace

// "5_ModeSelection": two mode cards, Play (locked until a card is tapped), Back and the loading
// panel.
void BuildModeSelection(engine::Scene& scene) {
  using engine::Ref;
  using engine::SceneObject;

  SceneObject& root = scene.Create("ModeSelection");
  auto& selection = root.Add<game::ModeSelection>();
  selection.click = Ref<engine::AudioSource>(AddSound(scene, &root, "ModeSelection.click"));

  SceneObject& canvas = scene.Create("Canvas");
  canvas.Add<engine::Canvas>();
  scene.Create("Title", &canvas).Add<engine::Text>().text = "Choose a mode";

  // Modes count from 1 but list slots from 0: mode 1 is the object modes[0], shows the sprite
  // Mode1 and passes 1 to BtnMode. Appending in this order keeps slot and object name in step.
  for (int mode = 1; mode <= kModes; ++mode) {
    SceneObject& card =
        scene.Create("ModeSelection.modes[" + std::to_string(mode - 1) + "]", &canvas);
    card.Add<engine::Image>().sprite = engine::MakeSprite("Mode" + std::to_string(mode));
    card.Add<engine::Button>().AddListener(engine::Listener::Bound(selection, "BtnMode", mode));
    scene.Create("Mode" + std::to_string(mode) + ".label", &card).Add<engine::Text>().text =
        mode == 1 ? "Story" : "Challenge";
    selection.modes.emplace_back(card);
  }

  auto& play = scene.Create("ModeSelection.play", &canvas).Add<engine::Button>();
  play.AddListener(engine::Listener::Bound(selection, "BtnStart"));
  play.interactable = false;
  selection.play = Ref<engine::Button>(play);
  AddBoundButton(scene, &canvas, selection, "ModeSelection", "BtnBack");

  SceneObject& loading = scene.Create("ModeSelection.loading", &canvas);
  loading.Hide();
  selection.loading = Ref<SceneObject>(loading);

  // The overlay has to follow the loading panel to lie above it, and the layout runs once the
  // objects exist.
  AddFadeAndReplay(scene, canvas);
  LayOutModeSelection(scene);
}

}  // namespace scenes
