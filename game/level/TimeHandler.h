#pragma once
// The HUD's minutes:seconds countdown. The time is the run's one shared budget
// (`GameManager.timeCounter`), so it carries over from level to level; once it falls below a
// second the countdown stops for good.

#include <memory>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui.h"

namespace game {

class TimeHandler : public engine::Behaviour {
 public:
  static engine::Ref<TimeHandler> Static;

  // Designer-set. While `startTime` is true the countdown does not run; an object the scene data
  // leaves alone starts with it true.
  engine::Ref<engine::Text> timer;
  bool startTime = true;

  void OnFirstActivation() override { Static = engine::Ref<TimeHandler>(*this); }
  void OnStart() override { timeover = false; }
  void OnFrame() override;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  void ShowTime(float seconds);

  bool timeover = false;
  long shownSeconds_ = -1;  // the whole second last written, so the text changes once a second
};

}  // namespace game
