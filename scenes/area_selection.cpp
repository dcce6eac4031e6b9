/*
 * Builds the area choice screen: a root object with the selection behaviour and its sounds, and a
 * canvas whose scrolling row carries the cards. The selection is created before any button,
 * because the buttons are bound to it. Each card's outline is referenced by both the selection and
 * the swipe handler, its lock by the selection alone. The layout pass runs last, over the finished
 * tree.
 */
#include <string>

#include "engine/texture.h"
#include "engine/ui.h"
#include "game/menus/AreaHandler.h"
#include "game/menus/AreaSelection.h"
#include "game/menus/SwipeHandler.h"
#include "scenes/indexed_name.h"
#include "scenes/scene_layouts.h"
#include "scenes/scenes.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {
// Must not exceed the number of entries in kNames, which is read at area - 1.
constexpr int kAreas = 3;
}  // namespace

// "4_AreaSelection": a carousel of three area cards, each a button of the area selection with its
// outline (shared by the carousel) and its lock; Start, Back and the loading panel.
void BuildAreaSelection(engine::Scene& scene) {
  using engine::Ref;
  using engine::SceneObject;

  SceneObject& root = scene.Create("AreaSelection");
  auto& selection = root.Add<game::AreaSelection>();
  selection.click = Ref<engine::AudioSource>(AddSound(scene, &root, "AreaSelection.click"));
  selection.tap = Ref<engine::AudioSource>(AddSound(scene, &root, "AreaSelection.tap"));

  SceneObject& canvas = scene.Create("Canvas");
  canvas.Add<engine::Canvas>();
  scene.Create("Title", &canvas).Add<engine::Text>().text = "Choose an area";

  // The row scrolls through the stand-in scroll view; its scrollbar starts on the first card.
  auto& scrollbar = scene.Create("SwipeHandler.scrollbar", &canvas).Add<engine::Scrollbar>();
  scrollbar.SetValue(0);
  SceneObject& view = scene.Create("AreaScrollView", &canvas);
  view.Add<engine::ScrollView>().scrollbar = Ref<engine::Scrollbar>(scrollbar);
  SceneObject& row = scene.Create("SwipeHandler", &view);
  auto& swipe = row.Add<game::SwipeHandler>();
  // The handler refers to the scrollbar's object, the view to its component; both reach the same
  // scrollbar.
  swipe.scrollbar = Ref<SceneObject>(scrollbar.Object());

  // Areas count from 1 in the button's argument, the handler's number and the sprite, but from 0
  // in the outline and lock names: area 3 shows sprite Area3 and owns outline 2.
  for (int area = 1; area <= kAreas; ++area) {
    engine::Button& card = AddBoundButton(scene, &row, selection, "AreaSelection", "BtnArea", area);
    SceneObject& cardObject = card.Object();
    cardObject.Add<game::AreaHandler>().num = area;
    cardObject.Add<engine::Image>().sprite = engine::MakeSprite("Area" + std::to_string(area));
    static const char* const kNames[] = {"River valley", "Mountain pass", "The old fort"};
    scene.Create("Area" + std::to_string(area) + ".label", &cardObject).Add<engine::Text>().text =
        kNames[area - 1];
    SceneObject& outline = scene.Create(Indexed("AreaSelection.outlines", area - 1), &cardObject);
    outline.Add<engine::Image>();
    SceneObject& lock = scene.Create(Indexed("AreaSelection.locks", area - 1), &cardObject);
    lock.Add<engine::Image>();
    // Appended in area order, so entry area - 1 of all three lists belongs to the same card.
    selection.outlines.emplace_back(outline);
    selection.locks.emplace_back(lock);
    swipe.outlines.emplace_back(outline);
  }

  AddBoundButton(scene, &canvas, selection, "AreaSelection", "BtnBack");
  AddBoundButton(scene, &canvas, selection, "AreaSelection", "BtnStart");

  SceneObject& loading = scene.Create("AreaSelection.loading", &canvas);
  SceneObject& filling = scene.Create("AreaSelection.filling", &loading);
  filling.Add<engine::Image>().SetFillAmount(0);
  // Only the panel is hidden; its fill image is a child with no hidden state of its own, starting
  // empty.
  loading.Hide();
  selection.loading = Ref<SceneObject>(loading);
  selection.filling = Ref<SceneObject>(filling);

  AddFadeAndReplay(scene, canvas);
  LayOutAreaSelection(scene);
}

}  // namespace scenes
