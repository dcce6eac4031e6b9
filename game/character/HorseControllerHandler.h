#pragma once
// The game's side of riding: on the horse controller's mount and dismount moments it keeps the
// shared mounted flag, switches the third-person camera between its riding and default states and
// hides the on-foot controls during the ride; the two gait buttons swap each other.

#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "platform/MeleeCamera.h"

namespace game {

class HorseControllerHandler : public engine::Behaviour {
 public:
  static engine::Ref<HorseControllerHandler> Static;

  // Designer-set: controls[0] is shown after Run, controls[1] after Trot.
  std::vector<engine::Ref<engine::SceneObject>> controls;
  std::vector<engine::Ref<engine::SceneObject>> otherControls;
  engine::Ref<platform::MeleeCamera> mainCamera;

  bool isTrot = true;

  void OnFirstActivation() override { Static = engine::Ref<HorseControllerHandler>(*this); }
  // Starts trotting: the gait buttons show the one that is not the current gait.
  void OnStart() override;
  void Publish(engine::Operations& ops) override;

  // Bound to the horse controller's moments.
  void OnStartMount();
  void OnEndMount();
  void OnStartDismount();
  void OnEndDismount();
  // Bound to the gait buttons.
  void Trot();
  void Run();

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void SetOtherControls(bool shown);
  void SetControl(size_t i, bool shown);
};

}  // namespace game
