#pragma once
// The mode selection screen: a tap on a mode card enlarges it and frees the Play button; Play
// keeps the mode in GameManager.Mode and loads the mode's level selection 1.5 s later behind a
// loading panel. Back returns to the main menu at once.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace game {

class ModeSelection : public engine::Behaviour {
 public:
  // Designer-set.
  std::vector<engine::Ref<engine::SceneObject>> modes;  // modes[i]: the card of mode i + 1
  engine::Ref<engine::Button> play;                     // not interactable until a mode is tapped
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::AudioSource> click;

  void OnFirstActivation() override;
  void Publish(engine::Operations& ops) override;

  void BtnMode(int num);
  void BtnStart();
  void LoadLevel();  // the delayed call of BtnStart
  void BtnBack();

  int LevelNum() const { return levelNum; }

 private:
  int levelNum = 0;  // the chosen mode; 0 until a card is tapped
  std::shared_ptr<engine::SceneLoad> bar;
};

}  // namespace game
