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

}  // namespace

void LayOutSwordSelection(engine::Scene& scene) {
  DressTitle(scene);
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "Sword" + std::to_string(i);
    Dress(scene, name)
        .Centered({static_cast<float>(i - 2) * 300.0f, 0}, {240, 320})
        .Fill(p::kSecondary)
        .Caption(name, 28);
  }
  DressButton(scene, "Back", p::kSecondary, "Back").At({0, 0}, {20, 20}, {200, 80});
  DressButton(scene, "Next", p::kPrimary, "Next").At({1, 0}, {-20, 20}, {220, 90});
  // Copies the banner being edited onto the banners on show.
  DressButton(scene, "CreateNewMaterial.CreateMat", p::kSecondary, "Apply banner")
      .At({0.5f, 0}, {0, 20}, {260, 80});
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
  for (int area = 1; area <= 3; ++area) {
    const std::string n = std::to_string(area);
    DressButton(scene, "AreaSelection.BtnArea(" + n + ")", p::kSecondary, "")
        .Centered({static_cast<float>(area - 1) * 400.0f, 0}, {320, 360});
    DressText(scene, "Area" + n + ".label", 36).At({0.5f, 0}, {0, 20}, {300, 60});
    Dress(scene, "AreaSelection.outlines[" + std::to_string(area - 1) + "]")
        .Stretch(-8)
        .Fill(p::kHighlight)
        .Frame(6)
        .Round(20)
        .PassThrough();
    Dress(scene, "AreaSelection.locks[" + std::to_string(area - 1) + "]")
        .Stretch()
        .Fill(p::kLocked)
        .Title("Locked", 28)
        .Round(16)
        .PassThrough();
  }
  DressButton(scene, "AreaSelection.BtnBack", p::kSecondary, "Back")
      .At({0, 0}, {20, 20}, {200, 80});
  DressButton(scene, "AreaSelection.BtnStart", p::kPrimary, "Start")
      .At({1, 0}, {-20, 20}, {220, 90});
  DressLoading(scene, "AreaSelection.loading", "AreaSelection.filling");
  LayOutFadeAndReplay(scene);
}

void LayOutModeSelection(engine::Scene& scene) {
  DressTitle(scene);
  for (int mode = 1; mode <= 2; ++mode) {
    DressButton(scene, "ModeSelection.modes[" + std::to_string(mode - 1) + "]", p::kSecondary, "")
        .Centered({mode == 1 ? -220.0f : 220.0f, 0}, {360, 360});
    DressText(scene, "Mode" + std::to_string(mode) + ".label", 36)
        .At({0.5f, 0}, {0, 20}, {300, 60});
  }
  DressButton(scene, "ModeSelection.play", p::kPrimary, "Play").At({1, 0}, {-20, 20}, {220, 90});
  DressButton(scene, "ModeSelection.BtnBack", p::kSecondary, "Back")
      .At({0, 0}, {20, 20}, {200, 80});
  DressLoading(scene, "ModeSelection.loading", "ModeSelection.filling");
  LayOutFadeAndReplay(scene);
}

}  // namespace scenes
