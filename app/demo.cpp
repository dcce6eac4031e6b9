#include "app/demo.h"

#include <iostream>
#include <sstream>
#include <string>

#include "app/demo_driver.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "game/core/GameManager.h"
#include "platform/AdvertisingService.h"
#include "scenes/level_selection_content.h"
#include "scenes/scenes.h"

namespace app {

namespace {

// The longest a scene load may take before the demo gives up on it.
constexpr double kLoadLimitSeconds = 10.0;

void LabelMenus(DemoDriver& d) {
  d.LabelScene("0_MainMenu", "the main menu");
  d.LabelScene("1_LevelSelection", "the level selection");
  d.LabelScene("2_Gameplay", "the level");
  d.Label("MainMenu.policy", "The privacy notice");
  d.Label("MainMenu.setting", "The settings panel");
  d.Label("MainMenu.Dailog", "The exit dialog");
  d.Label("MainMenu.loading", "The loading panel");
  d.Label("LevelSelection.loading", "The loading panel");
  d.Label("AudioSource", "The menu music");
}

// "vibration on" from the look of a switch button: look [1] is on, look [0] off.
std::string Switch(const DemoDriver& d, const std::string& field, const std::string& button) {
  const std::string look = d.SpriteOf(button);
  if (look == "MainMenu." + field + "[1]") return field + " on";
  if (look == "MainMenu." + field + "[0]") return field + " off";
  return field + " (no look)";
}

void TellMusic(DemoDriver& d) {
  const float volume = d.VolumeOf("AudioSource");
  if (volume < 0) return;
  d.Say(volume > 0 ? "The menu music can be heard." : "The menu music is silent (volume 0).");
}

// Taps a switch of the settings panel and tells the look it shows afterwards.
void Toggle(DemoDriver& d, const std::string& field, const std::string& button,
            const std::string& what) {
  if (d.Tap(button, what)) d.Say("The switch now shows " + Switch(d, field, button) + ".");
}

void TellSwitches(DemoDriver& d) {
  d.Say("The switches show: " + Switch(d, "vibration", "MainMenu.btnVibration") + ", " +
        Switch(d, "sound", "MainMenu.btnSound") + ", " + Switch(d, "music", "MainMenu.btnMusic") +
        ".");
}

std::string Index(int level) { return "[" + std::to_string(level - 1) + "]"; }

void TellHighlight(DemoDriver& d) {
  for (int n = 1; n <= scenes::kLevelCards; ++n) {
    if (d.Shows("LevelSelection.outlines" + Index(n))) {
      d.Say("Level " + std::to_string(n) + " is highlighted.");
    }
  }
}

void TellLevels(DemoDriver& d) {
  std::ostringstream open, locked;
  for (int n = 1; n <= scenes::kLevelCards; ++n) {
    std::ostringstream& list = d.Shows("LevelSelection.locks" + Index(n)) ? locked : open;
    list << (list.tellp() > 0 ? ", " : "") << n;
  }
  d.Say("Unlocked levels: " + (open.str().empty() ? std::string("none") : open.str()) + ".");
  d.Say("Locked levels: " + (locked.str().empty() ? std::string("none") : locked.str()) + ".");
  TellHighlight(d);
}

// The main menu of a fresh installation: the privacy notice, the back key and the settings.
void PlayMainMenu(DemoDriver& d) {
  d.Say("The game starts.");
  d.Wait(0.5);
  if (d.Shows("MainMenu.policy")) {
    d.Say("The privacy notice asks for consent before anything else.");
    d.Tap("MainMenu.BtnSetting", "tap the settings button behind it");
    d.Say(d.Shows("MainMenu.setting") ? "The settings panel opened."
                                      : "Nothing happens while the notice is open.");
    d.Tap("MainMenu.BtnSiteLink", "tap the privacy-policy link");
    d.Tap("MainMenu.BtnAccept", "tap Accept");
  } else {
    d.Say("No privacy notice: it was accepted on an earlier visit.");
  }
  d.Wait(0.5);

  d.Key("Escape", "press the back key");
  if (d.Shows("MainMenu.Dailog")) d.Tap("MainMenu.BtnNo", "tap No: you want to stay");
  d.Wait(0.5);

  d.Tap("MainMenu.BtnSetting", "open the settings");
  TellSwitches(d);
  Toggle(d, "vibration", "MainMenu.btnVibration", "switch vibration off");
  Toggle(d, "vibration", "MainMenu.btnVibration", "switch vibration back on");
  Toggle(d, "sound", "MainMenu.btnSound", "switch sound effects off");
  Toggle(d, "sound", "MainMenu.btnSound", "switch sound effects back on");
  Toggle(d, "music", "MainMenu.btnMusic", "switch the music off");
  TellMusic(d);
  Toggle(d, "music", "MainMenu.btnMusic", "switch the music back on");
  TellMusic(d);
  d.Tap("MainMenu.BtnCross", "close the settings");
  d.Wait(0.5);
}

bool PlayLevelSelection(DemoDriver& d) {
  d.Wait(0.2);
  TellLevels(d);
  if (d.Tap("LevelSelection.BtnLevel(2)", "tap the card of level 2")) TellHighlight(d);
  d.Tap("LevelSelection.BtnStart(2)", "tap Play on level 2");
  if (!d.Shows("LevelSelection.loading")) d.Say("Nothing starts: level 2 is still locked.");
  if (d.Tap("LevelSelection.BtnLevel(1)", "tap the card of level 1")) TellHighlight(d);
  if (!d.Tap("LevelSelection.BtnStart(1)", "tap Play on level 1")) return false;
  return d.WaitForScene("2_Gameplay", kLoadLimitSeconds, "LevelSelection.filling");
}

}  // namespace

int RunDemo(const std::filesystem::path& dataDir, std::ostream& out) {
  // An empty folder makes the engine use a fresh temporary one: a new installation.
  engine::Engine engine(engine::EngineConfig{dataDir, /*headless=*/true, /*seed=*/0});
  engine::Settings::Load(engine.DataDir(), std::cerr);
  game::GameManager::ResetForTests();
  platform::AdvertisingService::Reset();
  engine.SetBuildList(scenes::MakeBuildList());

  DemoDriver d(engine, out);
  LabelMenus(d);
  out << "swordplay demo: one player's first minutes, played headless.\n";
  engine.Start(0);

  PlayMainMenu(d);
  if (!d.Tap("MainMenu.BtnPlay", "tap Play") ||
      !d.WaitForScene("1_LevelSelection", kLoadLimitSeconds, "MainMenu.filling")) {
    out << "The demo stopped: the level selection never appeared.\n";
    return 1;
  }
  if (!PlayLevelSelection(d)) {
    out << "The demo stopped: level 1 never started.\n";
    return 1;
  }
  d.Say("Level 1 begins.");
  TellMusic(d);
  // What the level itself shows is told from here on, as its objects are given names.
  d.Wait(2.0);
  out << "End of the demo.\n";
  return 0;
}

}  // namespace app
