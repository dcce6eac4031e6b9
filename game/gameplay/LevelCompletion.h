#pragma once
// Decides when a level is won: counts the defeats that the enemies' death notifications report,
// compares them with the level's target every frame and, once it is met, starts the win (or, on
// level 6, that level's cut-scene, which ends in the win). Kills counted with their body earn
// coins, and the body is removed a little later.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace game {

class LevelCompletion : public engine::Behaviour {
 public:
  // Designer-set: defeats needed to win, indexed by level number - 1.
  std::vector<int> levelsTarget;

  void OnStart() override;
  void OnFrame() override;
  void Publish(engine::Operations& ops) override;

  // Bound to the death of an enemy that is counted without a reward.
  void SimpleEnemyCounter();
  // Bound to the death of an enemy, with its object: sound, coins, and its timed removal.
  void EnemyCounter(engine::SceneObject* obj);

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void SetTargetCounter();
  void ConditionChecker();
  engine::Routine Win();
  static void AddDefeat();

  bool once = false;
  // Cleared when the level has no entry in the table: such a level is never decided here.
  bool hasTarget_ = false;
};

}  // namespace game
