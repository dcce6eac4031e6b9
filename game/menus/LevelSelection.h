#pragma once
// The level selection's controller: hides the lock overlays of the unlocked levels, highlights the
// current level, and starts a chosen unlocked level by storing it as the current level and loading
// the gameplay scene 2 s later behind a loading bar. Back returns to the main menu.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace game {

class LevelSelection : public engine::Behaviour {
 public:
  // Designer-set. Entry i of each list belongs to level i + 1.
  std::vector<engine::Ref<engine::SceneObject>> locks;
  std::vector<engine::Ref<engine::SceneObject>> outlines;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> filling;
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::AudioSource> battle;

  // The start-up: when the controller's object is first activated, so that the screen shows
  // its stored state from the moment it is loaded.
  void OnFirstActivation() override;
  void OnFrame() override;
  void OnQuit() override;
  void Publish(engine::Operations& ops) override;

  void BtnLevel(int num);
  void BtnStart(int num);
  void BtnBack();

 private:
  void CheckLevelAtStart();
  void Highlight(int num);
  engine::Routine LoadLevel();

  int levelNum = 0;
  std::shared_ptr<engine::SceneLoad> bar;
  bool isOk = false;
};

}  // namespace game
