#pragma once
// Animators: named states played on demand (trace: anim.play <object> <state>). A state may carry
// an effect that the engine drives over its length in scaled time (a fade of a canvas group, say);
// a state named as the default plays each time the animator becomes enabled on an active object.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// The four limb goals of an animator's inverse kinematics.
enum class IKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class Animator : public Component {
 public:
  struct State {
    std::string name;
    double length = 0;  // seconds of scaled time; 0: no effect over time
    // Receives the normalised time 0..1 of the state.
    std::function<void(SceneObject&, float)> apply;
  };
  std::vector<State> states;
  std::string defaultState;

  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }
  double StateTime() const { return time_; }
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

  // Engine use: advance by scaled seconds (step 9).
  void Advance(double dt);

  // Inverse-kinematics goals, written by behaviours in the inverse-kinematics pass: for each limb
  // a position weight and a rotation weight (0..1, clamped) and a goal position and rotation in
  // world space. The limb reaches for its goal as far as the weights say.
  struct IKGoalState {
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void SetIKPositionWeight(IKGoal goal, float weight);
  void SetIKRotationWeight(IKGoal goal, float weight);
  void SetIKPosition(IKGoal goal, Vec3 position);
  void SetIKRotation(IKGoal goal, Quat rotation);
  const IKGoalState& GetIKGoal(IKGoal goal) const { return ik_[Index(goal)]; }
  float GetIKPositionWeight(IKGoal goal) const { return GetIKGoal(goal).positionWeight; }
  float GetIKRotationWeight(IKGoal goal) const { return GetIKGoal(goal).rotationWeight; }
  Vec3 GetIKPosition(IKGoal goal) const { return GetIKGoal(goal).position; }
  Quat GetIKRotation(IKGoal goal) const { return GetIKGoal(goal).rotation; }
  // How many goal values have been written, for checks that nothing was.
  std::uint64_t IKWrites() const { return ikWrites_; }

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void OnStateChanged() override;

 private:
  const State* Find(const std::string& name) const;
  static size_t Index(IKGoal goal);
  std::array<IKGoalState, 4> ik_{};
  std::uint64_t ikWrites_ = 0;
  std::string current_;
  double time_ = 0;
  bool wasLive_ = false;
};

// The tag that makes a camera the main one.
inline constexpr char kMainCameraTag[] = "MainCamera";

// Cameras; the main camera is the first active, enabled camera tagged kMainCameraTag.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;
  static Camera* Main();
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

  // The world rotation that looks the way the camera looks, upright with it (what a billboard
  // takes), worked out once for each placement of the camera however many ask.
  Quat Facing() const;
  // Changes whenever Facing() may have: a billboard that saw the same stamp need not turn again.
  std::uint64_t FacingStamp() const;

 protected:
  void OnAttached() override;
  void OnDetached() override;

 private:
  // A copy works its own out.
  struct FacingCache {
    FacingCache() = default;
    FacingCache(const FacingCache&) {}
    FacingCache& operator=(const FacingCache&) = delete;
    Quat facing{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t at = 0;  // the transform clock when worked out; 0: never
  };
  mutable FacingCache facing_;
};

}  // namespace engine
