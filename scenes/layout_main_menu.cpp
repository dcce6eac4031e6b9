// "0_MainMenu" on screen: the game's title over the menu's column in the middle, the ways to the
// mode and area screens in the bottom-left corner, "More games" in the bottom-right one; settings,
// privacy notice and exit question as opaque modal panels that dim the menu, the loading panel
// over everything. The cross-promotion panel is a modal panel too, closed until "More games"
// opens it, and its canvas shows on this screen only.

#include <string>

#include "engine/layout.h"
#include "game/menus/SwitchLook.h"
#include "scenes/indexed_name.h"
#include "scenes/layout_kit.h"
#include "scenes/scene_layouts.h"

namespace scenes {

namespace {

using engine::Icon;
using engine::Vec2;
namespace p = palette;

void LayOutColumn(engine::Scene& scene) {
  Dress(scene, "MainMenu.title").At({0.5f, 1}, {0, -24}, {900, 80}).Fill(p::kClear);
  // A faint dark band under the tagline keeps it readable over the pale sky at the horizon.
  Dress(scene, "MainMenu.tagline").At({0.5f, 1}, {0, -100}, {560, 34}).Fill(p::kStrip).Round(17);
  DressButton(scene, "MainMenu.BtnPlay", p::kPrimary, "Play")
      .Centered({0, 170}, {360, 110})
      .Caption("Play", 48)
      .Icon(Icon::kPlay);
  DressButton(scene, "MainMenu.BtnSetting", p::kSecondary, "Settings")
      .Centered({0, 50}, {300, 80})
      .Icon(Icon::kSettings);
  DressButton(scene, "MainMenu.BtnPrivacyPolicy", p::kSecondary, "Privacy")
      .Centered({0, -50}, {300, 80});
  DressButton(scene, "MainMenu.RateUs", p::kSecondary, "Rate us").Centered({0, -150}, {300, 80});
  DressButton(scene, "MainMenu.BtnExit", p::kDecline, "Exit").Centered({0, -250}, {300, 80});
  // Stacked in the corner, clear of the column on the narrowest (4:3) screen.
  DressButton(scene, "Modes", p::kSecondary, "Modes").At({0, 0}, {20, 20}, {200, 80});
  DressButton(scene, "Areas", p::kSecondary, "Areas").At({0, 0}, {20, 120}, {200, 80});
}

void DressSwitch(engine::Scene& scene, const char* name, const char* key, const char* word, float x,
                 Icon on, Icon off) {
  Dressing d = DressButton(scene, name, p::kSecondary, std::string(word) + ": On");
  d.Centered({x, -20}, {190, 170}).Caption(std::string(word) + ": On", 22).Icon(on);
  if (engine::SceneObject* o = d.Object()) {
    auto& look = o->Add<game::SwitchLook>();
    look.key = key;
    look.name = word;
    look.onIcon = on;
    look.offIcon = off;
  }
}

void LayOutSettings(engine::Scene& scene) {
  Dressing panel = Dress(scene, "MainMenu.setting");
  panel.Centered({0, 0}, {700, 420}).Fill(p::kModalPanel).Modal().Title("Settings");
  DressSwitch(scene, "MainMenu.btnVibration", "Vibration", "Vibration", -210, Icon::kVibration,
              Icon::kVibrationOff);
  DressSwitch(scene, "MainMenu.btnSound", "Sound", "Sound", 0, Icon::kSound, Icon::kSoundOff);
  DressSwitch(scene, "MainMenu.btnMusic", "Music", "Music", 210, Icon::kMusic, Icon::kMusicOff);
  if (engine::SceneObject* o = panel.Object()) {
    AddLine(scene, *o, "MainMenu.setting.hint", "Tap a switch to turn it on or off.", -150, 22);
  }
  DressButton(scene, "MainMenu.BtnCross", p::kDecline, "")
      .At({1, 1}, {-16, -16}, {64, 64})
      .Round(32)
      .Icon(Icon::kClose);
}

void LayOutPolicy(engine::Scene& scene) {
  Dressing panel = Dress(scene, "MainMenu.policy");
  // 440 high, so its top edge (y 580) stays under the menu's tagline (586..620) behind it.
  panel.Centered({0, 0}, {860, 440}).Fill(p::kModalPanel).Modal().Title("Your privacy");
  if (engine::SceneObject* o = panel.Object()) {
    AddLines(scene, *o, "MainMenu.policy",
             {"We record gameplay events (levels played, won and lost)",
              "to improve the game; its ads use your advertising identifier.",
              "Accept starts analytics and personalised ads.",
              "Decline starts neither, and we ask again at the next start."},
             135, 22, 30);
  }
  DressButton(scene, "MainMenu.BtnSiteLink", p::kSecondary, "Read the privacy policy")
      .Centered({0, -30}, {460, 70})
      .Caption("Read the privacy policy", 26);
  // The answers stay where they were on the larger panel (y 180 to 270), 40 px above the bottom.
  DressButton(scene, "MainMenu.BtnDecline", p::kDecline, "Decline")
      .At({0.5f, 0}, {-130, 40}, {220, 90});
  DressButton(scene, "MainMenu.BtnAccept", p::kAccept, "Accept")
      .At({0.5f, 0}, {130, 40}, {220, 90});
}

void LayOutExitDialog(engine::Scene& scene) {
  Dressing dialog = Dress(scene, "MainMenu.Dailog");
  dialog.Centered({0, 0}, {620, 340}).Fill(p::kModalPanel).Modal().Title("Quit the game?");
  if (engine::SceneObject* o = dialog.Object()) {
    DressButton(scene, "MainMenu.BtnNo", p::kSecondary, "No");
    DressButton(scene, "MainMenu.BtnYes", p::kDecline, "Yes");
    ButtonRow(*o, {220, 90}, 40, 40);
    AddLine(scene, *o, "MainMenu.Dailog.line", "Yes closes the game; No goes back.", 20, 24);
  }
}

void LayOutPromo(engine::Scene& scene) {
  Dressing panel = Dress(scene, "ServerIconAD.AdsPanel");
  panel.Centered({0, 0}, {760, 380}).Fill(p::kModalPanel).Modal().Title("More games", 32);
  for (int i = 0; i < 4; ++i) {
    Dress(scene, Indexed("ServerIconAD.iconsPlacements", i))
        .Centered({(static_cast<float>(i) - 1.5f) * 175.0f, 20}, {150, 150})
        .Fill({1, 1, 1, 1});
  }
  DressButton(scene, "ServerIconAD.CancelMoreGames", p::kDecline, "Close")
      .At({0.5f, 0}, {0, 20}, {200, 70})
      .Caption("Close", 28)
      .Icon(Icon::kClose);
  DressButton(scene, "ServerIconAD.moreGamesButton", p::kSecondary, "More games")
      .At({1, 0}, {-20, 20}, {200, 80});
  if (engine::SceneObject* root = FindInScene(scene, "ServerIconAD")) {
    // The canvas lives on across scenes; it belongs on the main menu only (never over the
    // controls of another screen or of play).
    auto* only = root->Get<engine::ShownInScenes>();
    if (!only) only = &root->Add<engine::ShownInScenes>();
    only->scenes = {scene.Name()};
  }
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
