/*
 * Lets a LevelBot play the levels in order, replaying one after a fall or a defeat, and narrates
 * how each try ended. PlayOnce runs a single try frame by frame and returns its outcome;
 * PlayLiveLevels turns that into a replay, the way to the next level, or the end of the run. The
 * first level must be loaded already. Later ones are begun by the steps passed in: `begin` after a
 * replay, `finish` after a win.
 */
#include "app/demo_live.h"

#include <cstdio>
#include <string>

#include "app/demo_driver.h"
#include "app/level_bot.h"
#include "engine/engine.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "game/core/GameplayNames.h"
#include "game/core/SceneNames.h"
#include "scenes/gameplay_builder.h"

namespace app {

namespace {

constexpr int kLevels = game::kLevelCount;
// Tries for each level, the first included: two defeats are replayed, the third ends the run.
constexpr int kAttempts = 3;
// The longest a level may take before the bot is deemed lost in it.
constexpr double kLevelLimitSeconds = 240.0;
constexpr double kLoadLimitSeconds = 10.0;

const std::string kWinPopup = game::PopupObjectName(game::Popup::Win);
// The last level ends with this popup instead of the ordinary one, so PlayOnce picks which to
// watch by level.
const std::string kLastWinPopup = game::PopupObjectName(game::Popup::LastWin);
const std::string kDeathPopup = game::PopupObjectName(game::Popup::FailDeath);
const std::string kFallPopup = game::PopupObjectName(game::Popup::FailFall);

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

// Lost means undecided, not beaten: it is the value a try starts with and keeps when time runs
// out.
enum class Outcome { Won, Died, Fell, Lost };

std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The bot plays until the level is decided.
Outcome PlayOnce(DemoDriver& d, int level, std::string& tally) {
  engine::Engine& e = d.GetEngine();
  LevelBot bot(e, level);
  // The popups that end a level, looked up once: they are there, hidden, from the start.
  engine::Ref<engine::SceneObject> win(e.Find(level == kLevels ? kLastWinPopup : kWinPopup));
  engine::Ref<engine::SceneObject> death(e.Find(kDeathPopup));
  engine::Ref<engine::SceneObject> fall(e.Find(kFallPopup));
  // An empty reference counts as not shown.
  auto shows = [](const engine::Ref<engine::SceneObject>& o) { return o && o->IsActive(); };
  Outcome outcome = Outcome::Lost;
  d.PlayUntil(
      [&] {
        // Told before the popups are checked, so the news of the last blow still comes out ahead
        // of the result.
        for (const std::string& line : bot.News()) d.Say(line);
        if (shows(win)) outcome = Outcome::Won;
        if (shows(death)) outcome = Outcome::Died;
        if (shows(fall)) outcome = Outcome::Fell;
        // Returns before Act, so the bot gives no more input once the level is decided.
        if (outcome != Outcome::Lost) return true;
        bot.Act();
        return false;
      },
      kLevelLimitSeconds, "the end of level " + std::to_string(level));
  bot.Release();
  tally = Count(bot.Felled(), "enemy", "enemies") + " felled, " +
          Count(bot.HitsTaken(), "hit", "hits") + " taken";
  return outcome;  // Lost too when the level was not decided in time
}

}  // namespace

bool PlayLiveLevels(DemoDriver& d, const DemoLevelSteps& steps) {
  engine::Engine& e = d.GetEngine();
  d.Say("The world is live: you walk, ride and fight with the move pad and the action keys.");
  // LabelLevel gave this source one line for any clip; these two clips get entries of their own,
  // the second an empty one.
  d.LabelSound("MeleeController.hitAudio", "MeleeController.defenceSounds[0]",
               "Your guard stops a blow.");
  d.LabelSound("MeleeController.hitAudio", "MeleeController.recoilSounds[0]", "");
  for (int level = 1; level <= kLevels; ++level) {
    for (int attempt = 1;; ++attempt) {
      // Taken anew for each try, so the seconds told leave out earlier ones.
      const double start = e.GetClock().Time();
      std::string tally;
      Outcome outcome = PlayOnce(d, level, tally);
      const double took = e.GetClock().Time() - start;
      if (outcome == Outcome::Won) {
        d.Say("Level " + std::to_string(level) + " is won after " + Seconds(took) +
              " s of play: " + tally + ".");
        break;
      }
      // A try that ran out of time is not repeated; only a fall or a defeat is.
      if (outcome == Outcome::Lost || attempt == kAttempts) {
        d.Say("Level " + std::to_string(level) + " could not be won.");
        return false;
      }
      d.Say((outcome == Outcome::Fell ? "You fell off the edge after " : "You were beaten after ") +
            Seconds(took) + " s: " + tally + ".");
      d.Wait(0.5);
      if (!d.Tap("GamePlayScript.BtnReplay", "tap Replay") ||
          !d.WaitForScene(game::kGameplayScene, kLoadLimitSeconds, "GamePlayScript.filling") ||
          !steps.begin(d, level, /*again=*/true)) {
        return false;
      }
    }
    // There is no next level to go on to, and `finish` would wait for a popup the last level does
    // not use.
    if (level == kLevels) break;
    if (!steps.finish(d, level)) return false;
  }
  d.Wait(0.5);
  d.Say("All ten levels are won.");
  return true;
}

}  // namespace app
