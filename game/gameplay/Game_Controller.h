#pragma once
// Turns the one gameplay scene into a particular level: switches on the stored current level's
// content and environment pieces and places the player, the horse and the companion at that
// level's start markers. Holds the references to those three for the rest of the scene.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class MeleeWeaponTrail;

class Game_Controller : public engine::Behaviour {
 public:
  static engine::Ref<Game_Controller> Static;

  // Designer-set; the per-level lists are indexed by level number - 1.
  std::vector<engine::Ref<engine::SceneObject>> lPlay;
  std::vector<engine::Ref<engine::SceneObject>> levelPositions;
  std::vector<engine::Ref<engine::SceneObject>> horsePositions;
  std::vector<engine::Ref<engine::SceneObject>> companionPositions;
  std::vector<engine::Ref<engine::SceneObject>> environments;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<engine::SceneObject> horse;
  engine::Ref<engine::SceneObject> sword;
  engine::Ref<engine::SceneObject> companion;

  void OnFirstActivation() override;
  void OnStart() override;
  void Publish(engine::Operations& ops) override;

  void SetInitial();
  // Stores `num` as the current level and restarts the scene on it.
  void ChangeLevel(int num);
  // Start and stop the sword's weapon trail, when it has one.
  void PlayTrail();
  void StopTrail();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void SetEnvironment();
  void PositonPlayer(engine::SceneObject* obj, engine::Vec3 pos, engine::Vec3 rot);
  void PlaceAt(engine::SceneObject* obj,
               const std::vector<engine::Ref<engine::SceneObject>>& markers, int level);
  // Shows environments[index]; the level's set-up only ever adds pieces, it never hides one.
  void ShowEnvironment(size_t index);
  MeleeWeaponTrail* Trail() const;
};

}  // namespace game
