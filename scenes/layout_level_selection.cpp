// The level choice on screen: Back in the top-left corner, the ten level cards in a 5 x 2 grid
// with their numbers, each with its outline, its lock and its Play button, and the loading panel.

#include <string>

#include "scenes/layout_kit.h"
#include "scenes/level_selection_content.h"
#include "scenes/scene_layouts.h"

namespace scenes {

namespace {
namespace p = palette;
constexpr int kColumns = 5;
constexpr float kCard = 200.0f;
constexpr float kPitch = 230.0f;
}  // namespace

void LayOutLevelSelection(engine::Scene& scene) {
  DressButton(scene, "LevelSelection.BtnBack", p::kSecondary, "Back")
      .At({0, 1}, {20, -20}, {160, 70});
  for (int n = 1; n <= kLevelCards; ++n) {
    const std::string arg = "(" + std::to_string(n) + ")";
    const std::string index = "[" + std::to_string(n - 1) + "]";
    const int column = (n - 1) % kColumns;
    const int row = (n - 1) / kColumns;
    const float x = static_cast<float>(column - kColumns / 2) * kPitch;
    const float y = row == 0 ? 110.0f : -140.0f;
    DressButton(scene, "LevelSelection.BtnLevel" + arg, p::kSecondary, std::to_string(n))
        .Centered({x, y}, {kCard, kCard})
        .Caption(std::to_string(n), 72);
    Dress(scene, "LevelSelection.outlines" + index)
        .Stretch(-8)
        .Fill(p::kHighlight)
        .Frame(6)
        .Round(20)
        .PassThrough();
    Dress(scene, "LevelSelection.locks" + index)
        .Stretch()
        .Fill(p::kLocked)
        .Title("Locked", 24)
        .Round(16)
        .PassThrough();
    DressButton(scene, "LevelSelection.BtnStart" + arg, p::kPrimary, "Play")
        .At({0.5f, 0}, {0, 12}, {150, 48})
        .Caption("Play", 24);
  }
  DressLoading(scene, "LevelSelection.loading", "LevelSelection.filling");
}

}  // namespace scenes
