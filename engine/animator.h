#pragma once
// Animators: named states played on demand (trace: anim.play <object> <state>). A state may carry
// an effect that the engine drives over its length in scaled time (a fade of a canvas group, say);
// a state named as the default plays each time the animator becomes enabled on an active object.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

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

 protected:
  void OnAttached() override;
  void OnDetached() override;
  void OnStateChanged() override;

 private:
  const State* Find(const std::string& name) const;
  std::string current_;
  double time_ = 0;
  bool wasLive_ = false;
};

// Cameras; the main camera is the first active, enabled camera tagged "MainCamera".
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;
  static Camera* Main();
  std::shared_ptr<Component> Clone() const override { return CloneAs(*this); }

 protected:
  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace engine
