#include "platform/MeleeCamera.h"

#include "engine/trace.h"

namespace platform {

void MeleeCamera::ChangeState(std::string_view name) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i] != name) continue;
    if (i == current_) return;
    current_ = i;
    engine::Trace("camera.state", states[i]);
    return;
  }
}

const std::string& MeleeCamera::State() const {
  static const std::string none;
  return current_ < states.size() ? states[current_] : none;
}

}  // namespace platform
