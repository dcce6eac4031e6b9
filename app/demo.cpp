/*
 * Plays a scripted run of the game through a DemoDriver and narrates it line by line. RunDemo
 * starts a headless engine, gives the driver the player-facing names and lines, then runs a table
 * of chapters in order and stops at the first that returns false. Each chapter takes over the
 * scene and the progress its predecessor left, so the order in the tables matters. A won level is
 * left through FinishLevel, which also begins the next one. The chapters share nothing but the
 * driver and the game behind it, and they look at what is on screen to choose their lines.
 */
#include "app/demo.h"

#include <iostream>
#include <span>
#include <sstream>
#include <string>

#include "app/demo_driver.h"
#include "app/demo_live.h"
#include "engine/engine.h"
#include "game/core/GameSettings.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"
#include "platform/LiveWorld.h"
#include "scenes/level_selection_content.h"
#include "scenes/scenes.h"

namespace app {

namespace {

// The longest a scene load may take before the demo gives up on it.
constexpr double kLoadLimitSeconds = 10.0;

// The main menu and the level selection each have a loading panel of their own; both get the same
// words, so the narration reads alike in either.
void LabelMenus(DemoDriver& d) {
  d.LabelScene(game::kMainMenuScene, "the main menu");
  d.LabelScene(game::kLevelSelectionScene, "the level selection");
  d.LabelScene(game::kGameplayScene, "the level");
  d.Label("MainMenu.policy", "The privacy notice");
  d.Label("MainMenu.setting", "The settings panel");
  d.Label("MainMenu.Dailog", "The exit dialog");
  d.Label("MainMenu.loading", "The loading panel");
  d.Label("LevelSelection.loading", "The loading panel");
  d.Label(game::kMusicObjectName, "The menu music");
}

// "vibration on" from the look of a switch button: look [1] is on, look [0] off.
std::string Switch(const DemoDriver& d, const std::string& field, const std::string& button) {
  // The name of the look is made of the field and an index: for the field "sound", the sprite
  // "MainMenu.sound[1]" gives "sound on". A sprite with some other name ends in "(no look)".
  const std::string look = d.SpriteOf(button);
  if (look == "MainMenu." + field + "[1]") return field + " on";
  if (look == "MainMenu." + field + "[0]") return field + " off";
  return field + " (no look)";
}

void TellMusic(DemoDriver& d) {
  const float volume = d.VolumeOf(game::kMusicObjectName);
  // VolumeOf gives -1 when there is no source, and then nothing is said. A volume of 0 is a real
  // one and is told as silent.
  if (volume < 0) return;
  d.Say(volume > 0 ? "The menu music can be heard." : "The menu music is silent (volume 0).");
}

// Taps a switch of the settings panel, saying which way it goes, and tells the look it shows then.
void Toggle(DemoDriver& d, const std::string& field, const std::string& button,
            const std::string& label) {
  // Read before the tap, which may change the look: a switch that is on now is told as being
  // switched off.
  const bool on = d.SpriteOf(button) == "MainMenu." + field + "[1]";
  // The look is read again after the tap instead of being taken as the opposite of `on`, so the
  // line tells what the button really shows. A tap that found no button adds no second line.
  if (d.Tap(button, "switch " + label + (on ? " off" : " on"))) {
    d.Say("The switch now shows " + Switch(d, field, button) + ".");
  }
}

void TellSwitches(DemoDriver& d) {
  d.Say("The switches show: " + Switch(d, "vibration", "MainMenu.btnVibration") + ", " +
        Switch(d, "sound", "MainMenu.btnSound") + ", " + Switch(d, "music", "MainMenu.btnMusic") +
        ".");
}

// Levels count from 1 and the arrays of card objects from 0, so level 1 is "[0]" and level 2 is
// "[1]".
std::string Index(int level) { return "[" + std::to_string(level - 1) + "]"; }

// Goes by the outlines on screen: with none shown it says nothing, and with several it tells each.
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
    // The lock on a card decides the list; the stored progress is not asked, so this tells what
    // the player sees.
    std::ostringstream& list = d.Shows("LevelSelection.locks" + Index(n)) ? locked : open;
    // The write position is still 0 for the first number of a list, which therefore gets no comma
    // before it: 2, 3 and 4 come out as "2, 3, 4".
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
    // Tapped to find out whether the notice holds back what lies behind it. The result of the tap
    // is ignored, since the next line looks at the panel itself.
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
  // The back key may bring up the exit dialog. Answering No keeps the game running for the
  // chapters that follow.
  if (d.Shows("MainMenu.Dailog")) d.Tap("MainMenu.BtnNo", "tap No: you want to stay");
  d.Wait(0.5);

  // The switches are read and tapped with this panel open, so it comes before TellSwitches and is
  // closed only after the last Toggle.
  d.Tap("MainMenu.BtnSetting", "open the settings");
  TellSwitches(d);
  // Each switch twice, so that the run ends with the settings it found.
  for (int i = 0; i < 2; ++i) Toggle(d, "vibration", "MainMenu.btnVibration", "vibration");
  for (int i = 0; i < 2; ++i) Toggle(d, "sound", "MainMenu.btnSound", "sound effects");
  // The volume is told after each of the two taps, so both the change and the way back are heard.
  for (int i = 0; i < 2; ++i) {
    Toggle(d, "music", "MainMenu.btnMusic", "the music");
    TellMusic(d);
  }
  d.Tap("MainMenu.BtnCross", "close the settings");
  d.Wait(0.5);
  // The results of the taps above are not checked, so a missing button costs only a line in the
  // narration. What ends the demo here is the game having quit.
  return !d.Quit();
}

// The wait starts only after a tap that worked; otherwise it would run through its whole limit for
// a load nobody asked for. The fill of "MainMenu.filling" is told as the loading bar meanwhile.
bool PlayToLevelSelection(DemoDriver& d) {
  return d.Tap("MainMenu.BtnPlay", "tap Play") &&
         d.WaitForScene(game::kLevelSelectionScene, kLoadLimitSeconds, "MainMenu.filling");
}

bool PlayLevelSelection(DemoDriver& d) {
  d.Wait(0.2);
  TellLevels(d);
  // The lock of level 2 has index 1, while the buttons below carry the level number itself, as in
  // "LevelSelection.BtnLevel(2)".
  if (d.Shows("LevelSelection.locks[1]")) {
    if (d.Tap("LevelSelection.BtnLevel(2)", "tap the card of level 2")) TellHighlight(d);
    d.Tap("LevelSelection.BtnStart(2)", "tap Play on level 2");
    // Checked by the loading panel: the start button can be tapped on a locked level, and only the
    // panel tells whether a load began.
    if (!d.Shows("LevelSelection.loading")) d.Say("Nothing starts: level 2 is still locked.");
  } else {
    d.Say("Level 2 is open from an earlier visit; you start again from the training ground.");
  }
  if (d.Tap("LevelSelection.BtnLevel(1)", "tap the card of level 1")) TellHighlight(d);
  // Level 1 is started whatever else is open, because the next chapter in both tables plays from
  // there. This tap must work, unlike the ones before it, or there is no load to wait for.
  if (!d.Tap("LevelSelection.BtnStart(1)", "tap Play on level 1")) return false;
  return d.WaitForScene(game::kGameplayScene, kLoadLimitSeconds, "LevelSelection.filling");
}

// ---- In the level -----------------------------------------------------------------------------

// The longest the demo waits for something the level promised (a lesson's reveal, a popup).
constexpr double kPromiseLimitSeconds = 15.0;
// On screen for as long as the one-time hint keeps touches from getting through; PlayTraining
// waits for it to go.
constexpr const char* kOverlay = "GamePlayScript.zeroAlpha";

// Only exactly 1 takes the singular, so 0 gives "0 coins".
std::string Plural(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Called once for the whole run. The lines are tied to object names, so they serve each level and
// each replay, though the gameplay scene is loaded anew.
void LabelLevel(DemoDriver& d) {
  d.Label(game::PopupObjectName(game::Popup::Pause), "The pause menu");
  d.Label(game::PopupObjectName(game::Popup::FailDeath), "The level-failed popup");
  d.Label(game::PopupObjectName(game::Popup::FailFall), "The fall popup");
  d.Label(game::PopupObjectName(game::Popup::Win), "The level-complete popup");
  d.Label(game::PopupObjectName(game::Popup::LastWin), "The last-level popup");
  d.Label(game::PopupObjectName(game::Popup::RateUs), "The rating prompt");
  d.Label(game::PopupObjectName(game::Popup::ContinueOffer), "The continue offer");
  d.Label(game::PopupObjectName(game::Popup::NoVideo), "The no-video notice");
  d.Label(game::PopupObjectName(game::Popup::HealthOffer), "The extra-health offer");
  d.LabelShowHide("GamePlayScript.loading", "The loading panel opens.");
  for (const char* story :
       {"GamePlayScript.story1", "GamePlayScript.story2", "GamePlayScript.story3"}) {
    d.LabelShowHide(story, "A story panel opens.", "The story panel closes.");
  }
  d.LabelShowHide("GamePlayScript.completedText1", "Its caption reads: training complete.");
  d.LabelShowHide("GamePlayScript.completedText2", "Its caption reads: level complete.");
  d.LabelShowHide("GamePlayScript.map", "The minimap appears.");
  d.LabelShowHide("GamePlayScript.controls[0]", "The on-screen controls appear.",
                  "The on-screen controls go away.");
  // One line per lesson's group of controls.
  d.LabelShowHide("GamePlayScript.controls[1]", "The look touch pad appears.");
  // Groups 3 and 5 are given no line here, so a change of theirs passes silently.
  d.LabelShowHide("GamePlayScript.controls[2]", "The weak-attack controls appear.");
  d.LabelShowHide("GamePlayScript.controls[4]", "The strong-attack control appears.");
  d.LabelShowHide("GamePlayScript.controls[6]", "The block controls appear.");
  d.LabelShowHide("GamePlayScript.controls[7]", "The free-movement controls appear.");
  // The training level's hints, one per lesson.
  d.LabelShowHide("L1Script.tags[0]", "A hint points you to a marked spot on the ground.");
  d.LabelShowHide("L1Script.tags[1]", "A hint asks you to drag on the touch pad to look around.");
  d.LabelShowHide("L1Script.tags[2]", "A hint asks for a weak attack.");
  d.LabelShowHide("L1Script.tags[3]", "A hint asks for a strong attack.");
  d.LabelShowHide("L1Script.tags[4]", "A hint asks you to block.");
  d.LabelShowHide("L1Script.tags[5]", "A last hint: move freely and beat the training opponents.");
  d.LabelShowHide("Level1.Collider1.Marker", "", "The marker on the ground goes out.");
  d.LabelShowHide("L1Script.trainingObjects", "The training opponents step out.");
  d.LabelShowHide("L2Script.tag", "", "The attack hint goes away.");

  // The empty clip stands for whatever this source plays.
  d.LabelSound("SoundController.GameplaySound", "", "The level music starts.");
  d.LabelStop("SoundController.GameplaySound", "The level music stops.");
  // One source plays both the horn and the fight music, so these two lines are told apart by clip,
  // while the stop line below goes by the object alone.
  d.LabelSound("SoundController.arena", "SoundController.arenaClips[0]", "The arena horn sounds.");
  d.LabelSound("SoundController.arena", "SoundController.arenaClips[1]", "The fight music starts.");
  d.LabelStop("SoundController.arena", "The fight music stops.");
  d.LabelSound("SoundController.levelWin", "", "The victory tune plays.");
  d.LabelSound("SoundController.levelFail", "", "The defeat tune plays.");
  d.LabelSound("SoundController.playerDead", "", "You cry out and go down.");
  d.LabelSound("MeleeController.hitAudio", "", "Steel rings as the blade strikes.");
  // The empty object matches any source that plays this clip, so one line serves all enemies.
  d.LabelSound("", "EnemySoundHandler.clips[0]", "The enemy roars as it swings.");

  // Only a gain makes a line: from 100 to 150 it reads "You earn 50 coins (150 in all).", while a
  // drop gives an empty string.
  d.LabelPref("Coins", [](int before, int after) {
    return after > before ? "You earn " + Plural(after - before, "coin", "coins") + " (" +
                                std::to_string(after) + " in all)."
                          : std::string();
  });
  // A first visit stores level 1 as open: nothing new to the player.
  d.LabelPref("Level", [](int, int after) {
    return after > 1 ? "Level " + std::to_string(after) + " is now unlocked." : std::string();
  });
  // Only a change to 1 has a line; any other value gives an empty string.
  d.LabelPref("Tutorial", [](int, int after) {
    return after == 1 ? std::string(
                            "A one-time hint grows in over the screen; no touch gets through "
                            "while it shows how to play.")
                      : std::string();
  });

  // These are looked at after every step of play and told on change, unlike the lines above, which
  // answer single events.
  d.WatchText("GamePlayScript.enemyCounterText", "The enemy counter shows ");
  d.WatchHealth("GamePlayScript.healthBar");
  d.WatchFade("SoundController.GameplaySound", "The level music");
}

// The first moments of a level: what the HUD shows, the story panel closed.
bool BeginLevel(DemoDriver& d, int level, bool again = false) {
  d.Say("Level " + std::to_string(level) + (again ? " begins again." : " begins."));
  // The countdown and the story panels are looked at only after the first frames of the level have
  // run.
  d.Wait(0.1);
  if (d.Shows("TimeHandler.timer")) {
    const std::string left = d.TextOf("TimeHandler.timer");
    d.Say(left == "00:00" ? "The countdown stands at 00:00: this run's minute is used up."
                          : "The countdown shows " + left + ".");
  }
  for (const char* story :
       {"GamePlayScript.story1", "GamePlayScript.story2", "GamePlayScript.story3"}) {
    // The first panel found on screen is closed and its tap decides the result, so at most one is
    // closed for a level.
    if (d.Shows(story)) {
      d.Wait(1.0);
      return d.Tap("GamePlayScript.BtnStoryOk", "read the story and tap OK");
    }
  }
  // A level that shows no story panel has begun all the same.
  return true;
}

// The results of a won level, the rating prompt when it comes with them, and on to the next.
bool FinishLevel(DemoDriver& d, int level) {
  if (!d.WaitFor(game::PopupObjectName(game::Popup::Win), kPromiseLimitSeconds)) return false;
  // Read while the results panel is up, before the tap that loads the next level.
  d.Say("The results panel reads: " + d.TextOf("Stats.enemyCounter") + " enemies, " +
        d.TextOf("Stats.rewardText") + " coins.");
  // The prompt does not have to come with a win, so it is answered when it is there and passed
  // over otherwise.
  if (d.Shows(game::PopupObjectName(game::Popup::RateUs))) {
    d.Say("The game asks whether you enjoy it enough to rate it.");
    d.Tap("GamePlayScript.BtnNo", "tap No: maybe later");
  }
  d.Wait(0.5);
  // The next level is the same scene loaded again, so the wait looks for a load since the tap and
  // not for a change of scene. On success the next level has already begun, and its chapter must
  // not call BeginLevel again.
  return d.Tap("GamePlayScript.BtnNextLevel", "tap Next level") &&
         d.WaitForScene(game::kGameplayScene, kLoadLimitSeconds, "GamePlayScript.filling") &&
         BeginLevel(d, level + 1);
}

// Level 1: the one-time hint on a first play, the five lessons, then the opponents.
bool PlayTraining(DemoDriver& d) {
  // No won level leads into level 1, so this chapter begins it itself.
  if (!BeginLevel(d, 1)) return false;
  d.Say("This is the training ground: the HUD and the controls are hidden.");
  // The start sequence brings the controls in and shows the first hint once more at 2 s.
  d.Wait(2.5);
  if (d.Shows(kOverlay)) {
    // With `false` this waits for the overlay to leave the screen. The first lesson starts only
    // then, when touches get through again.
    if (!d.WaitFor(kOverlay, kPromiseLimitSeconds, false)) return false;
    d.Say("The one-time hint shrinks away; the screen takes touches again.");
  }
  struct Lesson {
    const char* event;
    const char* arg;
    const char* what;
    const char* reveals;  // shown once the lesson's wait is over
  };
  // Each row pairs an event with the object that must appear before the next row may start:
  // "player.goto" with the argument "Level1.Collider1" has to bring up "L1Script.tags[1]". The
  // last row waits for the opponents instead of a hint.
  constexpr Lesson kLessons[] = {
      {"player.goto", "Level1.Collider1", "You walk onto the marked spot", "L1Script.tags[1]"},
      {"player.drag", "", "You drag on the touch pad and look around", "L1Script.tags[2]"},
      {"player.weak-attack", "", "You make a weak attack", "L1Script.tags[3]"},
      {"player.strong-attack", "", "You make a strong attack", "L1Script.tags[4]"},
      {"player.block", "", "You raise your sword and block", "L1Script.trainingObjects"},
  };
  // The lessons run strictly one after another. An event that cannot act, or a reveal that has not
  // come after 15 s, ends the chapter.
  for (const Lesson& lesson : kLessons) {
    if (!d.World(lesson.event, lesson.what, lesson.arg)) return false;
    if (!d.WaitFor(lesson.reveals, kPromiseLimitSeconds)) return false;
    d.Wait(0.5);
  }
  const char* blows[] = {"You knock down the first opponent", "You knock down the second",
                         "You knock down the third"};
  // The third blow is the last one struck here; FinishLevel then waits for the win popup.
  for (const char* blow : blows) {
    if (!d.World("enemy.kill", blow)) return false;
    d.Wait(0.5);
  }
  return FinishLevel(d, 1);
}

// Level 2: the attack hint, the arena, a fight lost, a rewarded continue, then the win.
bool PlayDeathAndContinue(DemoDriver& d) {
  // FinishLevel has already begun level 2 at this point, so the chapter goes straight to what is
  // on screen.
  if (d.Shows("L2Script.tag")) d.Say("A hint asks you to attack.");
  if (!d.World("player.weak-attack", "You swing your sword")) return false;
  d.Wait(0.5);
  if (!d.World("arena.enter", "You walk into the arena")) return false;
  d.Wait(3.0);
  if (!d.World("enemy.hit", "Your blade finds the first enemy")) return false;
  if (!d.World("enemy.attack", "It swings back at you")) return false;
  d.Wait(0.5);
  if (!d.World("player.hit", "The blow lands", "30")) return false;
  d.Wait(0.5);
  if (!d.World("enemy.kill", "You cut it down")) return false;
  d.Wait(0.5);
  if (!d.World("player.die", "Another enemy strikes you from behind and you go down")) return false;
  if (!d.WaitFor(game::PopupObjectName(game::Popup::FailDeath), kPromiseLimitSeconds)) return false;
  d.Wait(0.5);
  // Holds for the rewarded videos from now on, so it has to be set before the one below is asked
  // for.
  d.Ads("reward");
  if (!d.Tap("GamePlayScript.AdConfirmationPopup", "tap Continue")) return false;
  if (!d.Tap("GamePlayScript.ShowRewardedAd", "agree to watch a video")) return false;
  // The popup leaving the screen is taken as the sign that the continue was granted; the fight
  // goes on only after that.
  if (!d.WaitFor(game::PopupObjectName(game::Popup::FailDeath), kPromiseLimitSeconds, false))
    return false;
  d.Say("You are back on your feet where you fell.");
  d.Wait(0.5);
  // The first enemy fell before the defeat. The continue keeps the level as it was, so only the
  // remaining two are told.
  if (!d.World("enemy.kill-all", "You beat the two enemies left")) return false;
  return FinishLevel(d, 2);
}

// Level 3: a fall off the edge, the fail popup, a replay, then the win.
bool PlayFallAndReplay(DemoDriver& d) {
  if (!d.World("enemy.hit", "You strike the first enemy")) return false;
  if (!d.World("enemy.kill", "You finish it")) return false;
  d.Wait(0.5);
  if (!d.World("player.fall", "You step back off the edge and fall")) return false;
  if (!d.WaitFor(game::PopupObjectName(game::Popup::FailFall), kPromiseLimitSeconds)) return false;
  d.Wait(0.5);
  // Replay loads the gameplay scene again, so level 3 has to be begun a second time before any
  // event. The enemy beaten before the fall is back, hence four in the line below.
  if (!d.Tap("GamePlayScript.BtnReplay", "tap Replay")) return false;
  if (!d.WaitForScene(game::kGameplayScene, kLoadLimitSeconds, "GamePlayScript.filling"))
    return false;
  if (!BeginLevel(d, 3, /*again=*/true)) return false;
  if (!d.World("enemy.kill-all", "This time you beat all four enemies")) return false;
  return FinishLevel(d, 3);
}

// Where the run leaves the player: the start of the next level, and the stored progress.
bool TellProgress(DemoDriver& d) {
  d.Wait(1.0);
  // The stored level is the highest one open: a value of 4 is told as "levels 1 to 4".
  d.Say("Stored progress: levels 1 to " + std::to_string(d.StoredInt("Level")) + " unlocked, " +
        Plural(d.StoredInt("Coins"), "coin", "coins") + ".");
  return true;
}

// The demo, chapter by chapter; a chapter that cannot go on stops the demo with its reason.
struct Chapter {
  bool (*play)(DemoDriver&);
  // Completes the sentence "The demo stopped: ...", so it starts in lower case and has no full
  // stop.
  const char* stopped;
};

// The live demo: the same way into level 1, then the bot plays all ten levels.
bool PlayLive(DemoDriver& d) { return PlayLiveLevels(d, DemoLevelSteps{BeginLevel, FinishLevel}); }

// The same way in as the scripted tour, with PlayLive in place of its three level chapters.
constexpr Chapter kLiveChapters[] = {
    {PlayMainMenu, "the game closed in the main menu"},
    {PlayToLevelSelection, "the level selection never appeared"},
    {PlayLevelSelection, "level 1 never started"},
    {PlayLive, "the bot could not win every level"},
    {TellProgress, "the progress could not be told"},
};

// FinishLevel joins the level chapters, so they must follow each other in the order of the levels.
constexpr Chapter kChapters[] = {
    {PlayMainMenu, "the game closed in the main menu"},
    {PlayToLevelSelection, "the level selection never appeared"},
    {PlayLevelSelection, "level 1 never started"},
    {PlayTraining, "the training level could not be played to its end"},
    {PlayDeathAndContinue, "level 2 could not be played to its end"},
    {PlayFallAndReplay, "level 3 could not be played to its end"},
    {TellProgress, "the progress could not be told"},
};

}  // namespace

int RunDemo(const std::filesystem::path& dataDir, std::ostream& out, DemoOptions options,
            DemoResult* result) {
  const bool live = options.live;
  // An empty folder makes the engine use a fresh temporary one: a new installation.
  engine::Engine engine(engine::EngineConfig{dataDir, /*headless=*/true, /*seed=*/0});
  // Asks the engine for the folder, since `dataDir` may be empty while the engine works in a
  // temporary one.
  game::GameSettings::Load(engine.DataDir(), std::cerr);
  // Set for both kinds of run, so a scripted demo does not inherit the live world from an earlier
  // run in the same process.
  platform::LiveWorld::SetEnabled(live);
  engine.SetBuildList(scenes::MakeBuildList());

  DemoDriver d(engine, out, options.frameSeconds);
  // The names and lines are in place before the engine starts, so the changes of the first scene
  // can already be told.
  LabelMenus(d);
  LabelLevel(d);
  out << (live ? "swordplay demo --live: a bot plays all ten levels in the live world.\n"
               : "swordplay demo: one player's first minutes, played headless.\n");
  engine.Start(0);
  int status = 0;
  // The two tables differ in length, 5 and 7 chapters, so both become spans to give the choice a
  // single type.
  for (const Chapter& chapter :
       live ? std::span<const Chapter>(kLiveChapters) : std::span<const Chapter>(kChapters)) {
    if (!chapter.play(d)) {
      out << "The demo stopped: " << chapter.stopped << ".\n";
      // Later chapters count on the state this one should have left, so none of them is tried.
      status = 1;
      break;
    }
  }
  if (status == 0) out << "End of the demo.\n";
  // Filled in for a stopped demo too, with the time played until then.
  if (result) result->simulatedSeconds = engine.GetClock().RealTime();
  return status;
}

}  // namespace app
