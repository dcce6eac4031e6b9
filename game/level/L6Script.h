#pragma once
// Level 6: after two opponents are defeated the key is placed; taking it opens the first gate.
// Meeting the level's target plays a cut-scene that moves a camera to the final gate, opens it,
// and wins the level.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

class L6Script : public engine::Behaviour {
 public:
  // Set when the script starts; the level completion starts the cut-scene through it.
  static engine::Ref<L6Script> Static;

  // Designer-set. `key` is a template held outside the scene tree.
  std::shared_ptr<engine::SceneObject> key;
  engine::Ref<engine::SceneObject> door1;
  engine::Ref<engine::SceneObject> door2;
  engine::Ref<engine::SceneObject> cutScene;
  engine::Ref<engine::SceneObject> cutSceneCamera;
  engine::Ref<engine::SceneObject> door3;
  engine::Ref<engine::SceneObject> door4;
  engine::Ref<engine::SceneObject> keyPos;

  void OnStart() override;
  void OnFrame() override;
  void Publish(engine::Operations& ops) override;

  // Starts the cut-scene routine on this script (it ends in the gameplay controller's win).
  void StartCutScene();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  engine::Routine CutScene();
  engine::Routine LevelWin();
  void OpenFinalGate();

  bool once = false;
  bool onetime = false;
};

}  // namespace game
