#pragma once
// A bot that plays one level of the live world as a player would: it sees the world (where the
// characters stand, which enemy winds up a blow, whether a key lies on the ground) and acts only
// through the player's inputs: the move input, the action keys J K L E held or pressed in the
// engine's input, and touches on the look pad. It walks to the arena along the ground, keeping
// clear of edges; rides when the level has a horse; faces the nearest enemy and fights with
// timing: it kicks (F) or strikes hard (K) into a wind-up that leaves it time to land first,
// raises its guard against a blow about to land in front, rolls (C) away from a second blow it
// cannot block, and swings only when no blow can land before its swing is over; picks up the
// level-6 key.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace engine {
class Engine;
}
namespace platform {
class MeleeEnemyAI;
class MeleeController;
}  // namespace platform

namespace app {

class LevelBot {
 public:
  LevelBot(engine::Engine& engine, int level);

  // Decides the input of the next frame. Call once before each frame.
  void Act();
  // Lets go of every input (the move input at rest, the guard down).
  void Release();

  // What happened since the last call, in plain lines: enemies felled (and by which blow),
  // mounting and dismounting, the key.
  std::vector<std::string> News();
  // Since the bot began: blows that got through to the player, enemies felled.
  int HitsTaken() const { return hitsTaken_; }
  int Felled() const { return felled_; }
  // Blows its guard stopped, its rolls, and enemies' wind-ups it broke, since it began.
  int Parries() const;
  int Rolls() const;
  int Interruptions() const { return interruptions_; }

 private:
  struct Foe {
    engine::Ref<platform::MeleeEnemyAI> ai;
    std::string name;
    double strikeAt = -1;  // when the blow it winds up lands (live time)
    bool fallen = false;
    int interruptions = 0;
  };
  enum class Blow { None, Weak, Strong };

  void See();
  void Fight(Foe& foe);
  void GoTo(engine::Vec3 goalLocal);
  void Steer(engine::Vec3 toWorld, float amount);
  engine::Vec3 Waypoint(engine::Vec3 from, engine::Vec3 goal) const;
  int Region(engine::Vec3 local) const;
  engine::Vec3 Clamp(engine::Vec3 local, int region) const;
  engine::Vec3 Local(engine::Vec3 world) const { return world - origin_; }
  Foe* Nearest();
  bool StrikeDue(double within) const;
  int StrikesDue(double within) const;
  void Guard(bool up);
  void Press(const std::string& key);

  engine::Engine& engine_;
  int level_;
  engine::Vec3 origin_;
  engine::Ref<engine::SceneObject> player_;
  engine::Ref<engine::SceneObject> horse_;
  engine::Ref<engine::SceneObject> camera_;
  engine::Ref<engine::SceneObject> key_;
  std::vector<engine::Ref<engine::SceneObject>> hints_;
  engine::Ref<engine::SceneObject> marker_;
  engine::Ref<engine::SceneObject> opponents_;
  engine::Ref<engine::SceneObject> overlay_;
  std::vector<Foe> foes_;
  std::vector<std::string> news_;
  Blow lastBlow_ = Blow::None;
  bool guardUp_ = false;
  bool rode_ = false;  // mounted once this level
  bool keyTaken_ = false;
  float lastHealth_ = -1;
  int hitsTaken_ = 0;
  int felled_ = 0;
  int interruptions_ = 0;
  int parriesAtStart_ = -1;
  int rollsAtStart_ = -1;
  int parriesTold_ = 0;
  int rollsTold_ = 0;
  int waitFrames_ = 0;  // between presses of the mount key
};

}  // namespace app
