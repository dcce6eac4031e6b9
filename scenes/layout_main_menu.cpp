// "0_MainMenu" on screen: the menu as a column in the middle, the ways to the mode and area
// screens in the bottom-left corner, settings, privacy notice and exit question as modal panels,
// the loading panel over everything, and the cross-promotion column on the right edge.

#include <string>

#include "scenes/indexed_name.h"
#include "scenes/layout_kit.h"
#include "scenes/scene_layouts.h"

namespace scenes {

namespace {

using engine::Vec2;
namespace p = palette;

// Centered takes offsets from the parent's middle. The three buttons under Settings follow at a
// 100 px step, so with their 80 px height 20 px stay free between neighbours; a taller button
// needs a wider step. Modes and Areas are anchored to the corner instead: 220 px apart and 200 px
// wide, they also keep 20 px between them.
void LayOutColumn(engine::Scene& scene) {
  DressButton(scene, "MainMenu.BtnPlay", p::kPrimary, "Play")
      .Centered({0, 170}, {360, 110})
      .Caption("Play", 48);
  DressButton(scene, "MainMenu.BtnSetting", p::kSecondary, "Settings").Centered({0, 50}, {300, 80});
  DressButton(scene, "MainMenu.BtnPrivacyPolicy", p::kSecondary, "Privacy")
      .Centered({0, -50}, {300, 80});
  DressButton(scene, "MainMenu.RateUs", p::kSecondary, "Rate us").Centered({0, -150}, {300, 80});
  DressButton(scene, "MainMenu.BtnExit", p::kDecline, "Exit").Centered({0, -250}, {300, 80});
  DressButton(scene, "Modes", p::kSecondary, "Modes").At({0, 0}, {20, 20}, {200, 80});
  DressButton(scene, "Areas", p::kSecondary, "Areas").At({0, 0}, {240, 20}, {200, 80});
}

void LayOutSettings(engine::Scene& scene) {
  Dress(scene, "MainMenu.setting")
      .Centered({0, 0}, {680, 420})
      .Fill(p::kPanel)
      .Modal()
      .Title("Settings");
  // Names and captions are paired by position, so both arrays must keep the same order and the
  // loop's count must match their length.
  const char* names[] = {"MainMenu.btnVibration", "MainMenu.btnSound", "MainMenu.btnMusic"};
  const char* captions[] = {"Vibration", "Sound", "Music"};
  for (int i = 0; i < 3; ++i) {
    // The middle button has i = 1 and gets offset 0; i = 0 and i = 2 give -200 and 200. At 170 px
    // wide, neighbours are 30 px apart.
    DressButton(scene, names[i], p::kSecondary, captions[i])
        .Centered({static_cast<float>(i - 1) * 200.0f, -20}, {170, 170})
        .Caption(captions[i], 26);
  }
  // The negative offset moves the button inward from the panel's top-right corner, and a radius of
  // half its 64 px side makes it round.
  DressButton(scene, "MainMenu.BtnCross", p::kDecline, "X")
      .At({1, 1}, {-16, -16}, {64, 64})
      .Round(32);
}

void LayOutPolicy(engine::Scene& scene) {
  Dress(scene, "MainMenu.policy")
      .Centered({0, 0}, {800, 440})
      .Fill(p::kPanel)
      .Modal()
      .Title("Your privacy");
  DressButton(scene, "MainMenu.BtnSiteLink", p::kSecondary, "Read the privacy policy")
      .Centered({0, 30}, {460, 80});
  // Decline and Accept sit 260 px apart around the middle and are 220 px wide, which leaves 40 px
  // between them.
  DressButton(scene, "MainMenu.BtnDecline", p::kDecline, "Decline")
      .At({0.5f, 0}, {-130, 40}, {220, 90});
  DressButton(scene, "MainMenu.BtnAccept", p::kAccept, "Accept")
      .At({0.5f, 0}, {130, 40}, {220, 90});
}

void LayOutExitDialog(engine::Scene& scene) {
  Dress(scene, "MainMenu.Dailog")
      .Centered({0, 0}, {620, 340})
      .Fill(p::kPanel)
      .Modal()
      .Title("Quit the game?");
  // ButtonRow takes a reference, so the dialog is looked up and tested first. The two buttons get
  // no rectangle from their own chains: ButtonRow places them, 220 + 40 + 220 = 480 px across in a
  // panel of 620. It picks children by their button, so another button added to the dialog joins
  // the row.
  if (engine::SceneObject* dialog = FindInScene(scene, "MainMenu.Dailog")) {
    DressButton(scene, "MainMenu.BtnNo", p::kSecondary, "No");
    DressButton(scene, "MainMenu.BtnYes", p::kDecline, "Yes");
    ButtonRow(*dialog, {220, 90}, 40, 40);
  }
}

void LayOutPromo(engine::Scene& scene) {
  Dress(scene, "ServerIconAD.AdsPanel")
      .At({1, 0.5f}, {-20, 40}, {220, 560})
      .Fill(p::kPanel)
      .Title("More games", 26);
  // The count has to match kIconSlots in the promo builder. Slots step down 120 px from the
  // panel's top, at -60, -180, -300 and -420, and their 110 px height leaves 10 px between them.
  for (int i = 0; i < 4; ++i) {
    Dress(scene, Indexed("ServerIconAD.iconsPlacements", i))
        .At({0.5f, 1}, {0, -60.0f - static_cast<float>(i) * 120.0f}, {180, 110})
        .Fill({1, 1, 1, 1});
  }
  DressButton(scene, "ServerIconAD.CancelMoreGames", p::kDecline, "Close")
      .At({0.5f, 0}, {0, 10}, {180, 40})
      .Caption("Close", 24);
  DressButton(scene, "ServerIconAD.moreGamesButton", p::kSecondary, "More games")
      .At({1, 0}, {-20, 20}, {200, 80});
}

}  // namespace

// Each step finds its own objects by name, so all of them, the promotion objects included, must
// have been created before this runs.
void LayOutMainMenu(engine::Scene& scene) {
  LayOutColumn(scene);
  LayOutSettings(scene);
  LayOutPolicy(scene);
  LayOutExitDialog(scene);
  DressLoading(scene, "MainMenu.loading", "MainMenu.filling");
  LayOutPromo(scene);
}

}  // namespace scenes
