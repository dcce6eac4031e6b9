// The sword, area and mode screens on screen: a title along the top, the choices across the
// middle (the areas on a carousel that follows the finger), Back bottom left, the way on bottom
// right, the replay control top right, the loading panel and the fade overlay over everything.

#include <string>

#include "scenes/layout_kit.h"
#include "scenes/scene_layouts.h"

namespace scenes {

namespace {

namespace p = palette;

void DressTitle(engine::Scene& scene) {
  DressText(scene, "Title", 48).At({0.5f, 1}, {0, -30}, {900, 80});
}

// A card's picture in its empty upper part, drawn in code. It hangs under the card's name (drawn
// with it, before the card's outline and lock, which stay on top) and passes touches to the card.
void CardPicture(engine::Scene& scene, const std::string& label, const std::string& name,
                 engine::Icon icon, float above, engine::Vec2 size) {
  engine::SceneObject* o = FindInScene(scene, label);
  if (!o) return;
  engine::SceneObject& picture = scene.Create(name, o);
  Dress(&picture).Centered({0, above}, size).Fill(p::kClear).Icon(icon).PassThrough();
}

}  // namespace

struct Card {
  const char* name;
  const char* line;
};

// A card's name near its top and its one line under it; the card's own caption stays empty.
void CardWords(engine::Scene& scene, engine::SceneObject& card, const std::string& prefix,
               const Card& words, float nameAt, float lineAt) {
  AddLine(scene, card, prefix + ".name", words.name, nameAt, 30)
      .Object()
      ->Get<engine::LayoutRect>()
      ->size.x = -24.0f;
  AddLine(scene, card, prefix + ".line", words.line, lineAt, 18)
      .Object()
      ->Get<engine::LayoutRect>()
      ->size.x = -24.0f;
}

void LayOutSwordSelection(engine::Scene& scene) {
  DressTitle(scene);
  // The banner on show stands behind the title: a faint band keeps the words readable over it.
  Dress(scene, "Title").At({0.5f, 1}, {0, -30}, {560, 80}).Fill(p::kStrip).Round(24);
  const Card swords[] = {{"Longsword", "Long reach, steady swing"},
                         {"Sabre", "Light and quick"},
                         {"War blade", "Slow, hits hardest"}};
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "Sword" + std::to_string(i);
    // 320 px apart about the middle: where they stood on the 1280 screen, and clear of each
    // other and of the edges on the narrowest (4:3) one. They sit in the lower half, under the
    // sword on show (upright from the middle of the screen), so that the sword is seen.
    Dressing card = Dress(scene, name);
    card.Centered({static_cast<float>(i - 2) * 320.0f, -130}, {270, 180}).Fill(p::kSecondary);
    if (engine::SceneObject* o = card.Object()) {
      CardWords(scene, *o, name, swords[i - 1], 22, -18);
      Dress(scene, name + ".highlight")
          .Stretch(-8)
          .Fill(p::kHighlight)
          .Frame(6)
          .Round(20)
          .PassThrough();
    }
  }
  DressButton(scene, "Back", p::kSecondary, "Back")
      .At({0, 0}, {20, 20}, {200, 80})
      .Icon(engine::Icon::kBack);
  DressButton(scene, "Next", p::kPrimary, "Next").At({1, 0}, {-20, 20}, {220, 90});
  // Copies the banner being edited onto the banners on show.
  DressButton(scene, "CreateNewMaterial.CreateMat", p::kSecondary, "Apply banner")
      .At({0.5f, 0}, {0, 20}, {240, 80});
  LayOutFadeAndReplay(scene);
}

void LayOutAreaSelection(engine::Scene& scene) {
  DressTitle(scene);
  // The carousel's scrollbar: a thin bar under the row, for the eye only.
  Dress(scene, "SwipeHandler.scrollbar").Centered({0, -250}, {400, 10}).Fill(p::kControl).Round(5);
  // The row moves left by 800 px per whole scrollbar value, 400 px from one card to the next:
  // each card comes to the middle as the scrollbar reaches 0, 0.5 and 1.
  Dress(scene, "AreaScrollView").Span({0, 0.5f}, {1, 0.5f}).Fill(p::kClear);
  if (auto* view = FindInScene(scene, "AreaScrollView")) {
    view->Get<engine::LayoutRect>()->size = {0, 400};
  }
  Dress(scene, "SwipeHandler").Stretch().Fill(p::kClear);
  const Card areas[] = {{"River valley", "Where the raids began"},
                        {"Mountain pass", "Snow, wolves and bandits"},
                        {"The old fort", "The raiders' stronghold"}};
  constexpr engine::Icon kAreaPictures[] = {engine::Icon::kValley, engine::Icon::kMountain,
                                            engine::Icon::kFort};
  for (int area = 1; area <= 3; ++area) {
    const std::string n = std::to_string(area);
    Dressing card = DressButton(scene, "AreaSelection.BtnArea(" + n + ")", p::kSecondary, "");
    card.Centered({static_cast<float>(area - 1) * 400.0f, 0}, {320, 360});
    DressText(scene, "Area" + n + ".label", 32).At({0.5f, 0}, {0, 70}, {300, 50});
    // Between the name (70 to 120 px up the card) and the lock's band (274 px up): centred 200 px
    // up, 105 over the name's middle.
    CardPicture(scene, "Area" + n + ".label", "Area" + n + ".picture", kAreaPictures[area - 1], 105,
                {220, 170});
    if (engine::SceneObject* o = card.Object()) {
      AddLine(scene, *o, "Area" + n + ".line", areas[area - 1].line, -130, 20)
          .Object()
          ->Get<engine::LayoutRect>()
          ->size.x = -24.0f;
    }
    Dress(scene, "AreaSelection.outlines[" + std::to_string(area - 1) + "]")
        .Stretch(-8)
        .Fill(p::kHighlight)
        .Frame(6)
        .Round(20)
        .PassThrough();
    // The lock is a band along the card's top (a padlock beside "Locked"), over the picture, the
    // name and the line, which still say which area it is.
    Dressing lock = Dress(scene, "AreaSelection.locks[" + std::to_string(area - 1) + "]")
                        .Fill(p::kLocked)
                        .Caption("Locked", 28)
                        .Round(16)
                        .Icon(engine::Icon::kLock)
                        .PassThrough();
    if (engine::SceneObject* o = lock.Object()) {
      auto* rect = o->Get<engine::LayoutRect>();
      rect->anchorMin = {0, 1};
      rect->anchorMax = {1, 1};
      rect->pivot = {0.5f, 1.0f};
      rect->position = {0, -20};
      rect->size = {-80, 66};  // 240 x 66 on the 320 px card, 274 to 340 px up it
    }
  }
  DressButton(scene, "AreaSelection.BtnBack", p::kSecondary, "Back")
      .At({0, 0}, {20, 20}, {200, 80})
      .Icon(engine::Icon::kBack);
  DressButton(scene, "AreaSelection.BtnStart", p::kPrimary, "Start")
      .At({1, 0}, {-20, 20}, {220, 90});
  DressLoading(scene, "AreaSelection.loading", "AreaSelection.filling");
  LayOutFadeAndReplay(scene);
}

void LayOutModeSelection(engine::Scene& scene) {
  DressTitle(scene);
  const Card modes[] = {{"Story", "The ten levels, one after another"},
                        {"Challenge", "Replay the levels you have won"}};
  for (int mode = 1; mode <= 2; ++mode) {
    Dressing card = DressButton(scene, "ModeSelection.modes[" + std::to_string(mode - 1) + "]",
                                p::kSecondary, "");
    card.Centered({mode == 1 ? -210.0f : 210.0f, 0}, {380, 360});
    DressText(scene, "Mode" + std::to_string(mode) + ".label", 36)
        .At({0.5f, 0}, {0, 70}, {340, 60});
    CardPicture(scene, "Mode" + std::to_string(mode) + ".label",
                "Mode" + std::to_string(mode) + ".picture",
                mode == 1 ? engine::Icon::kBook : engine::Icon::kSwords, 145, {240, 210});
    if (engine::SceneObject* o = card.Object()) {
      AddLine(scene, *o, "Mode" + std::to_string(mode) + ".line", modes[mode - 1].line, -130, 20)
          .Object()
          ->Get<engine::LayoutRect>()
          ->size.x = -24.0f;
    }
  }
  DressButton(scene, "ModeSelection.play", p::kPrimary, "Play").At({1, 0}, {-20, 20}, {220, 90});
  DressButton(scene, "ModeSelection.BtnBack", p::kSecondary, "Back")
      .At({0, 0}, {20, 20}, {200, 80})
      .Icon(engine::Icon::kBack);
  DressLoading(scene, "ModeSelection.loading", "ModeSelection.filling");
  LayOutFadeAndReplay(scene);
}

}  // namespace scenes
