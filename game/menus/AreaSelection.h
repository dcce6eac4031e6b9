#pragma once
// The area selection screen: hides the locks of the unlocked areas, highlights the remembered
// area, lets the player tap any card and starts only an unlocked one, loading its level selection
// behind a loading bar. Back leads to the sword selection.

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace game {

class AreaSelection : public engine::Behaviour {
 public:
  // Designer-set.
  std::vector<engine::Ref<engine::SceneObject>> locks;     // locks[i]: lock overlay of area i + 1
  std::vector<engine::Ref<engine::SceneObject>> outlines;  // outlines[i]: highlight of area i + 1
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> filling;  // its image's fill shows the load progress
  engine::Ref<engine::AudioSource> click;
  engine::Ref<engine::AudioSource> tap;

  void OnFirstActivation() override;
  void OnFrame() override;
  void Publish(engine::Operations& ops) override;

  void BtnArea(int num);
  void BtnStart();
  void BtnBack();

  int AreaNum() const { return areaNum; }

 private:
  void CheckAreaAtStart();
  void ShowOnlyOutline(int num);

  int areaNum = 0;
  std::shared_ptr<engine::SceneLoad> bar;
  bool isOk = false;
};

}  // namespace game
