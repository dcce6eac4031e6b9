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

// Taps a switch of the settings panel, saying which way it goes, and tells the look it shows then.
void Toggle(DemoDriver& d, const std::string& field, const std::string& button,
            const std::string& label) {
  const bool on = d.SpriteOf(button) == "MainMenu." + field + "[1]";
  if (d.Tap(button, "switch " + label + (on ? " off" : " on"))) {
    d.Say("The switch now shows " + Switch(d, field, button) + ".");
  }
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
bool PlayMainMenu(DemoDriver& d) {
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
  // Each switch twice, so that the run ends with the settings it found.
  for (int i = 0; i < 2; ++i) Toggle(d, "vibration", "MainMenu.btnVibration", "vibration");
  for (int i = 0; i < 2; ++i) Toggle(d, "sound", "MainMenu.btnSound", "sound effects");
  for (int i = 0; i < 2; ++i) {
    Toggle(d, "music", "MainMenu.btnMusic", "the music");
    TellMusic(d);
  }
  d.Tap("MainMenu.BtnCross", "close the settings");
  d.Wait(0.5);
  return !d.Quit();
}

bool PlayToLevelSelection(DemoDriver& d) {
  return d.Tap("MainMenu.BtnPlay", "tap Play") &&
         d.WaitForScene("1_LevelSelection", kLoadLimitSeconds, "MainMenu.filling");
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

bool BeginLevelOne(DemoDriver& d) {
  d.Say("Level 1 begins.");
  TellMusic(d);
  d.Wait(2.0);
  return true;
}

// The demo, chapter by chapter; a chapter that cannot go on stops the demo with its reason.
// Later chapters (playing levels 1 to 3) are appended here.
struct Chapter {
  bool (*play)(DemoDriver&);
  const char* stopped;
};

constexpr Chapter kChapters[] = {
    {PlayMainMenu, "the game closed in the main menu"},
    {PlayToLevelSelection, "the level selection never appeared"},
    {PlayLevelSelection, "level 1 never started"},
    {BeginLevelOne, "level 1 did not begin"},
};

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
  for (const Chapter& chapter : kChapters) {
    if (!chapter.play(d)) {
      out << "The demo stopped: " << chapter.stopped << ".\n";
      return 1;
    }
  }
  out << "End of the demo.\n";
  return 0;
}

}  // namespace app
