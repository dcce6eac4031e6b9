#include "platform/HorseController.h"

#include "platform/Listeners.h"

namespace platform {

namespace {
const char* Describe(HorseController::Phase phase) {
  switch (phase) {
    case HorseController::Phase::OnFoot:
      return "the rider is on foot";
    case HorseController::Phase::Mounting:
      return "the rider is mounting";
    case HorseController::Phase::Riding:
      return "the rider is riding";
    case HorseController::Phase::Dismounting:
      return "the rider is dismounting";
  }
  return "";
}
}  // namespace

void HorseController::Publish(engine::Operations& ops) {
  ops.Add("Trot", &HorseController::Trot);
  ops.Add("Run", &HorseController::Run);
}

std::string HorseController::Advance(Phase from, Phase to,
                                     const std::vector<engine::Listener>& listeners) {
  if (phase_ != from) return Describe(phase_);
  phase_ = to;
  Raise(listeners);
  return {};
}

std::string HorseController::StartMount() {
  return Advance(Phase::OnFoot, Phase::Mounting, onStartMount);
}
std::string HorseController::EndMount() {
  return Advance(Phase::Mounting, Phase::Riding, onEndMount);
}
std::string HorseController::StartDismount() {
  return Advance(Phase::Riding, Phase::Dismounting, onStartDismount);
}
std::string HorseController::EndDismount() {
  return Advance(Phase::Dismounting, Phase::OnFoot, onEndDismount);
}

}  // namespace platform
