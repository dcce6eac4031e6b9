// "0_MainMenu": the menu's buttons, the settings panel, the privacy notice, the exit dialog, the
// loading panel, the music object "AudioSource", the links to the area and mode screens and the
// cross-promotion objects, and the landscape the menu stands over.

#include <string>

#include "engine/audio.h"
#include "engine/layout.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "game/audio/BgSoundController.h"
#include "game/core/SceneNames.h"
#include "game/menus/MainMenu.h"
#include "scenes/main_menu_links.h"
#include "scenes/main_menu_promo.h"
#include "scenes/main_menu_view.h"
#include "scenes/scene_layouts.h"
#include "scenes/scenes.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {

constexpr double kMusicSeconds = 120.0;

// Creates a panel that starts hidden. The caller adds the children and stores the reference in the
// menu's field, which is how the menu gets hold of the panel later.
engine::SceneObject& AddPanel(engine::Scene& scene, engine::SceneObject& parent,
                              const std::string& name) {
  engine::SceneObject& o = scene.Create(name, &parent);
  o.Add<engine::Image>();
  o.Hide();
  return o;
}

// The two looks of one switch, in index order: "sound" gives the sprites "MainMenu.sound[0]" and
// "MainMenu.sound[1]". Index 1 is the switched-on look, so the order must stay.
game::MainMenu::SpriteList Looks(const std::string& field) {
  return {engine::MakeSprite("MainMenu." + field + "[0]"),
          engine::MakeSprite("MainMenu." + field + "[1]")};
}

// The music object is created without a parent, so it stands beside the menu's tree and not in it.
// Its controller gets a reference to the source on the same object, which is why the source is
// added first.
void BuildMusicObject(engine::Scene& scene) {
  engine::SceneObject& o = scene.Create(game::kMusicObjectName);
  auto& source = o.Add<engine::AudioSource>();
  source.clip = engine::MakeClip(game::kMusicObjectName, kMusicSeconds);
  source.loop = true;
  o.Add<game::BgSoundController>().audioSource = engine::Ref<engine::AudioSource>(source);
}

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
  engine::SceneObject& root = scene.Create("MainMenu");
  root.Add<engine::Canvas>();
  auto& menu = root.Add<game::MainMenu>();

  AddImageButton(scene, root, "MainMenu.BtnPlay", menu, "BtnPlay");
  AddImageButton(scene, root, "MainMenu.BtnSetting", menu, "BtnSetting");
  AddImageButton(scene, root, "MainMenu.BtnPrivacyPolicy", menu, "BtnPrivacyPolicy");
  AddImageButton(scene, root, "MainMenu.RateUs", menu, "RateUs");
  AddImageButton(scene, root, "MainMenu.BtnExit", menu, "BtnExit");
  // The ways to the area and mode screens sit with the menu's buttons, under its panels.
  AddMainMenuSceneLinks(scene, &root);
  // The game's title over the menu, under its panels (a caption lets touches through).
  scene.Create("MainMenu.title", &root).Add<engine::Look>().Caption("SWORDPLAY", 64.0f);
  scene.Create("MainMenu.tagline", &root)
      .Add<engine::Look>()
      .Caption("Take up the sword. Free the river valley.", 24.0f);

  engine::SceneObject& setting = AddPanel(scene, root, "MainMenu.setting");
  menu.setting = setting;
  menu.btnVibration =
      AddImageButton(scene, setting, "MainMenu.btnVibration", menu, "HandleVibration");
  menu.btnSound = AddImageButton(scene, setting, "MainMenu.btnSound", menu, "HandleSound");
  menu.btnMusic = AddImageButton(scene, setting, "MainMenu.btnMusic", menu, "HandleMusic");
  AddImageButton(scene, setting, "MainMenu.BtnCross", menu, "BtnCross");
  menu.vibration = Looks("vibration");
  menu.sound = Looks("sound");
  menu.music = Looks("music");
  // The buttons are drawn switched on; the menu shows the stored switches when it starts.
  menu.btnVibration->Get<engine::Image>()->sprite = menu.vibration[1];
  menu.btnSound->Get<engine::Image>()->sprite = menu.sound[1];
  menu.btnMusic->Get<engine::Image>()->sprite = menu.music[1];

  engine::SceneObject& policy = AddPanel(scene, root, "MainMenu.policy");
  menu.policy = policy;
  AddImageButton(scene, policy, "MainMenu.BtnAccept", menu, "BtnAccept");
  AddImageButton(scene, policy, "MainMenu.BtnDecline", menu, "BtnDecline");
  AddImageButton(scene, policy, "MainMenu.BtnSiteLink", menu, "BtnSiteLink");

  engine::SceneObject& dialog = AddPanel(scene, root, "MainMenu.Dailog");
  menu.Dailog = dialog;
  AddImageButton(scene, dialog, "MainMenu.BtnYes", menu, "BtnYes");
  AddImageButton(scene, dialog, "MainMenu.BtnNo", menu, "BtnNo");

  engine::SceneObject& loading = AddPanel(scene, root, "MainMenu.loading");
  menu.loading = loading;
  engine::SceneObject& filling = scene.Create("MainMenu.filling", &loading);
  filling.Add<engine::Image>().SetFillAmount(0.0f);
  menu.filling = filling;

  menu.click = AddSound(scene, &root, "MainMenu.click");
  menu.battle = AddSound(scene, &root, "MainMenu.battle");

  BuildMusicObject(scene);

  // The cross-promotion objects.
  AddPromoObjects(scene);
  LayOutMainMenu(scene);
  // The slowly moving landscape behind the menu, for a front-end that draws the world: the last
  // root of the scene, so every object before it keeps its place in the tree.
  BuildMainMenuView(scene);
}

}  // namespace scenes
