#pragma once
// The narrator of `swordplay demo`: plays the game through its engine as a player would (taps on
// buttons by object name, the back key, time passing) and tells in plain lines what the player
// sees and hears: screens, panels and popups opening and closing, switch looks, loading bars,
// the browser, haptics. It knows no scene; the demo script gives the objects it should talk about
// their player-facing names with Label().

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "app/runner_hooks.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class DemoDriver {
 public:
  DemoDriver(engine::Engine& engine, std::ostream& out);

  // What an object or a scene is called in the narration ("the privacy notice", "the main
  // menu"). Objects without a label change silently.
  void Label(std::string object, std::string label);
  void LabelScene(std::string scene, std::string label);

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
  // Time passes; everything the player would notice meanwhile is told.
  void Wait(double seconds);
  // Time passes until `scene` is on screen, at most `limitSeconds`. While waiting, the fill of
  // the image on `bar` (when given) is told as a loading bar in steps of a quarter.
  bool WaitForScene(std::string_view scene, double limitSeconds, std::string_view bar = {});

  // What the player can see right now.
  bool Shows(std::string_view object) const;
  std::string SpriteOf(std::string_view object) const;
  // The volume of the audio source on `object`; -1 when there is none.
  float VolumeOf(std::string_view object) const;
  std::string ActiveScene() const;
  bool Quit() const;

 private:
  void Frame();
  // Turns the trace lines since the last call into narration.
  void Narrate();
  void Tell(const std::string& kind, const std::string& details, double at);
  engine::SceneObject* FindActive(std::string_view name) const;

  engine::Engine& engine_;
  std::ostream& out_;
  RunnerHooks hooks_;
  std::size_t traceRead_ = 0;
  std::map<std::string, std::string, std::less<>> labels_;
  std::map<std::string, std::string, std::less<>> sceneLabels_;
};

}  // namespace app
