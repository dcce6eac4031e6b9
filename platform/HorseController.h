#pragma once
// Stand-in for the horse-riding controller on the horse: it mounts and dismounts the rider and
// raises the four moments of that in their fixed order (start-mount, end-mount, start-dismount,
// end-dismount) to listeners bound in the scene data, and keeps the gait the rider picked. In a
// live world (LiveWorld::Runs().horseCarries) a mount starts only with the rider within `reach` of
// the horse, and the horse carries its rider: while riding it stands where the rider is, facing the
// same way (the rider's controller steers and keeps to the ground), and it keeps its ModelPose up
// to date.

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "platform/PoseKeeper.h"

namespace platform {

class HorseController : public engine::Behaviour {
 public:
  enum class Phase { OnFoot, Mounting, Riding, Dismounting };

  // Designer-set bindings, one list per moment.
  std::vector<engine::Listener> onStartMount;
  std::vector<engine::Listener> onEndMount;
  std::vector<engine::Listener> onStartDismount;
  std::vector<engine::Listener> onEndDismount;
  // Designer-set, for the live world: who rides, and how near they must be to mount.
  engine::Ref<engine::SceneObject> rider;
  float reach = 3.0f;

  // Each moment follows only from the one before it; out of order, nothing is raised and the
  // reason is returned (empty when the moment was raised).
  std::string StartMount();
  std::string EndMount();
  std::string StartDismount();
  std::string EndDismount();
  Phase CurrentPhase() const { return phase_; }

  // The gait, set by the gait buttons.
  void Trot() { trotting_ = true; }
  void Run() { trotting_ = false; }
  bool Trotting() const { return trotting_; }

  void OnFrame() override;
  void Publish(engine::Operations& ops) override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  std::string OutOfReach() const;
  std::string Advance(Phase from, Phase to, const std::vector<engine::Listener>& listeners);
  Phase phase_ = Phase::OnFoot;
  bool trotting_ = true;
  engine::Vec3 last_{0.0f};
  PoseKeeper pose_;
};

}  // namespace platform
