#pragma once
// The sword's motion through a swing, for the player's controller in a live world: the blade laid
// out flat in front and carried about the player's vertical axis across the swing's arc, from the
// right to the left, over the swing's length, then eased back to where it rested. The sword is a
// child of the player, so every pose is local and the arc turns with the player.
//
// Driven only by the frame delta it is given (no clock of its own, no randomness), so a run
// replays exactly; it keeps a few numbers and allocates nothing.

#include "engine/math.h"

namespace engine {
class SceneObject;
}

namespace platform {

class SwordSwing {
 public:
  // How far the blade leans out from upright during a sweep (a slanted cut, whose ribbon shows
  // from the camera behind and above), and how long the way back to rest takes.
  static constexpr float kLeanDegrees = 60.0f;
  static constexpr double kReturnSeconds = 0.15;

  enum class Phase { Rest, Sweep, Return };

  // Begins a sweep of `arcDegrees` over `seconds` and puts the sword at its start. The rest pose
  // is the sword's pose when it is at rest; a swing begun on the way back keeps the one it had.
  void Start(engine::SceneObject& sword, double seconds, float arcDegrees);
  // Moves the sword on by `dt` seconds of the swing; nothing at rest or without a sword.
  void Advance(engine::SceneObject* sword, double dt);
  // Ends any motion and puts the sword back at rest at once (a reloaded or stopped controller).
  void Settle(engine::SceneObject* sword);

  Phase CurrentPhase() const { return phase_; }
  // The sword's heading about the player's vertical axis at `fraction` (0..1) of a sweep of
  // `arcDegrees`: +half the arc (right) to -half (left), eased in and out.
  static float SweepHeading(double fraction, float arcDegrees);

 private:
  void PoseSweep(engine::SceneObject& sword, double fraction) const;

  Phase phase_ = Phase::Rest;
  double elapsed_ = 0;
  double seconds_ = 0;
  float arc_ = 0;
  engine::Vec3 restPosition_{0.0f};
  engine::Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 returnFrom_{0.0f};
  engine::Quat returnFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
