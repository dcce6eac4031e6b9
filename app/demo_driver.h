#pragma once
// The narrator of `swordplay demo`: plays the game through its engine as a player would (taps on
// buttons by object name, the back key, world events, time passing) and tells in plain lines what
// the player sees and hears: screens, panels and popups opening and closing, switch looks, loading
// bars, music, counters, health, coins, the browser, haptics. It knows no scene; the demo script
// gives the objects it should talk about their player-facing names and lines.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/runner_hooks.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace engine {
class Engine;
}

namespace app {

class DemoDriver {
 public:
  // Each step of play is one frame of `frameSeconds` (the headless 1/60 s unless asked).
  DemoDriver(engine::Engine& engine, std::ostream& out, double frameSeconds = 1.0 / 60.0);

  // What an object or a scene is called in the narration ("the privacy notice", "the main
  // menu"): "<label> opens." / "<label> closes.". Objects without a label change silently.
  void Label(std::string object, std::string label);
  void LabelScene(std::string scene, std::string label);
  // Whole lines for an object shown and hidden; an empty line keeps that change silent.
  void LabelShowHide(std::string object, std::string shown, std::string hidden = {});
  // The line told when the source on `object` starts `clip` (empty object: any object playing
  // that clip; empty clip: any clip of that object), and when it is stopped.
  void LabelSound(std::string object, std::string clip, std::string line);
  void LabelStop(std::string object, std::string line);
  // A line for each change of a stored integer, given its value before and after.
  void LabelPref(std::string key, std::function<std::string(int before, int after)> line);

  // Looked at after every step of play and told on change while `object` is on screen:
  // its text ("<prefix><text>."), the player's health, the volume of a source as fades.
  void WatchText(std::string object, std::string prefix);
  void WatchHealth(std::string bar);
  void WatchFade(std::string object, std::string label);

  // A narrator line, stamped with the time of play (now, or `at` seconds of real time).
  void Say(std::string_view line);
  void Say(std::string_view line, double at);

  // The player taps the button on the active object `object`; `what` says what the player
  // means to do ("taps Play"). False (and a line saying so) when there is no such button.
  bool Tap(std::string_view object, std::string_view what);
  // The player presses a key for one frame ("Escape" is the back key).
  void Key(std::string_view key, std::string_view what);
  // Something happens in the game world (the runner's world events: "enemy.kill",
  // "player.hit" ...); `what` tells it. False (and a line saying why) when it cannot act.
  bool World(std::string_view event, std::string_view what, std::string_view arg = {});
  // What rewarded videos get from now on ("reward", "unavailable", "fail", "close").
  bool Ads(std::string_view outcome);
  // Time passes; everything the player would notice meanwhile is told.
  void Wait(double seconds);
  // Time passes until `object` is on screen (or, with `shown` false, off it), at most
  // `limitSeconds`. False (and a line saying so) when it never happens.
  bool WaitFor(std::string_view object, double limitSeconds, bool shown = true);
  // Time passes until `scene` is loaded anew after the last action (a reload counts), at most
  // `limitSeconds`. While waiting, the fill of the image on `bar` (when given) is told as a
  // loading bar in steps of a quarter.
  bool WaitForScene(std::string_view scene, double limitSeconds, std::string_view bar = {});

  // Time passes frame by frame: before each frame `act` chooses the player's input and says
  // whether what it waits for has come (then no further frame runs). False (and a line saying
  // so) when it has not come within `limitSeconds`.
  bool PlayUntil(const std::function<bool()>& act, double limitSeconds, std::string_view what);
  engine::Engine& GetEngine() { return engine_; }

  // What the player can see right now.
  bool Shows(std::string_view object) const;
  std::string SpriteOf(std::string_view object) const;
  std::string TextOf(std::string_view object) const;
  // The volume of the audio source on `object`; -1 when there is none.
  float VolumeOf(std::string_view object) const;
  int StoredInt(std::string_view key) const;
  bool Quit() const;

 private:
  struct Watch {
    enum class Kind { Text, Health, Fade } kind = Kind::Text;
    std::string object;
    std::string words;
    std::optional<double> last;
    std::string lastText;
    int direction = 0;                        // of a fade under way: -1 down, +1 up
    int loads = 0;                            // the scene loads seen when it was last looked at
    engine::Ref<engine::SceneObject> target;  // the object named `object` on this screen
    int resolvedLoads = -1;
    void Forget() {
      last.reset();
      lastText.clear();
      direction = 0;
    }
  };

  void AddWatch(Watch::Kind kind, std::string object, std::string words);
  void Frame();
  void Step();
  void BeforeAction();
  // Turns the trace lines since the last call into narration, then tells what the watches see.
  void Narrate();
  void Look();
  void Tell(const std::string& kind, const std::string& details, double at);
  void TellSound(const std::string& details, double at);
  void TellPref(const std::string& details, double at);
  void LookAt(Watch& w);
  // A load of `scene` among the trace lines not narrated yet.
  bool LoadUnread(std::string_view scene) const;
  bool LoadedSinceAction(std::string_view scene) const;

  engine::Engine& engine_;
  std::ostream& out_;
  double frameSeconds_;
  RunnerHooks hooks_;
  // Trace lines before this one are narrated; they are dropped from the trace as soon as they
  // are, so the demo keeps none for long.
  std::size_t traceRead_ = 0;
  // The scenes loaded (as narrated) since the last tap, key or world event.
  std::vector<std::string> loadsSinceAction_;
  std::map<std::string, std::string, std::less<>> labels_;
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> showHide_;
  std::map<std::string, std::string, std::less<>> sceneLabels_;
  std::map<std::string, std::string, std::less<>> sounds_;
  std::map<std::string, std::string, std::less<>> stops_;
  struct PrefLine {
    std::function<std::string(int, int)> line;
    int value = 0;
  };
  std::map<std::string, PrefLine, std::less<>> prefs_;
  std::vector<Watch> watches_;
  // Scene loads told so far, and the real time of the last.
  int loads_ = 0;
  double loadAt_ = -1;
};

}  // namespace app
