// The level choice on screen: Back in the top-left corner, the ten level cards in a 5 x 2 grid
// with their numbers, each with its outline, its lock and its Play button, and the loading panel.
// A card is three bands, each with its own room at every screen shape: the number along the top,
// the lock (a padlock and "Locked" on a dark strip) across the middle, Play along the bottom.

#include <string>

#include "scenes/layout_kit.h"
#include "scenes/level_selection_content.h"
#include "scenes/scene_layouts.h"

namespace scenes {

namespace {
namespace p = palette;
constexpr int kColumns = 5;
constexpr float kCard = 200.0f;
// Columns and card widths are fractions of the screen's width (230 and 200 px at 1280), so the
// grid fills any screen from 4:3 up without two cards meeting.
constexpr float kPitch = 0.18f;
constexpr float kHalfCard = 0.078125f;
// The bands, from the card's bottom edge: Play 12..60, the lock 66..112; the number is a title
// whose line (1.6 times its height) ends 117 px down from the card's top.
constexpr float kLockBottom = 66.0f;
constexpr float kLockHeight = 46.0f;
constexpr float kNumber = 52.0f;
}  // namespace

void LayOutLevelSelection(engine::Scene& scene) {
  DressButton(scene, "LevelSelection.BtnBack", p::kSecondary, "Back")
      .At({0, 1}, {20, -20}, {160, 70})
      .Icon(engine::Icon::kBack);
  for (int n = 1; n <= kLevelCards; ++n) {
    const std::string arg = "(" + std::to_string(n) + ")";
    const std::string index = "[" + std::to_string(n - 1) + "]";
    const int column = (n - 1) % kColumns;
    const int row = (n - 1) / kColumns;
    const float x = 0.5f + static_cast<float>(column - kColumns / 2) * kPitch;
    const float y = row == 0 ? 110.0f : -140.0f;
    Dressing card =
        DressButton(scene, "LevelSelection.BtnLevel" + arg, p::kSecondary, std::to_string(n));
    card.Centered({0, y}, {0, kCard}).Title(std::to_string(n), kNumber);
    if (engine::SceneObject* o = card.Object()) {
      auto* rect = o->Get<engine::LayoutRect>();
      rect->anchorMin.x = x - kHalfCard;
      rect->anchorMax.x = x + kHalfCard;
    }
    Dress(scene, "LevelSelection.outlines" + index)
        .Stretch(-8)
        .Fill(p::kHighlight)
        .Frame(6)
        .Round(20)
        .PassThrough();
    Dressing lock = Dress(scene, "LevelSelection.locks" + index)
                        .Fill(p::kLocked)
                        .Caption("Locked", 22)
                        .Round(12)
                        .Icon(engine::Icon::kLock)
                        .PassThrough();
    if (engine::SceneObject* o = lock.Object()) {
      auto* rect = o->Get<engine::LayoutRect>();
      rect->anchorMin = {0, 0};
      rect->anchorMax = {1, 0};
      rect->pivot = {0.5f, 0.0f};
      rect->position = {0, kLockBottom};
      rect->size = {-16, kLockHeight};  // 8 px in from each side of the card
    }
    Dressing play = DressButton(scene, "LevelSelection.BtnStart" + arg, p::kPrimary, "Play");
    play.Span({0, 0}, {1, 0}).Caption("Play", 24);
    if (engine::SceneObject* o = play.Object()) {
      auto* rect = o->Get<engine::LayoutRect>();
      rect->pivot = {0.5f, 0.0f};
      rect->position = {0, 12};
      rect->size = {-50, 48};  // 150 px wide on a 200 px card
    }
  }
  DressLoading(scene, "LevelSelection.loading", "LevelSelection.filling");
}

}  // namespace scenes
