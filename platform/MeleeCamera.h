#pragma once
// Stand-in for the melee character controller's third-person camera: a list of named states, of
// which one is selected (trace: camera.state <name>, on a change only).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"

namespace platform {

class MeleeCamera : public engine::Behaviour {
 public:
  // Designer-set: the camera's named states; the first is selected when the camera is built.
  std::vector<std::string> states{"Default", "Riding"};

  // Selects the state named `name`; a name the camera does not know changes nothing.
  void ChangeState(std::string_view name);
  const std::string& State() const;

  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }

 private:
  size_t current_ = 0;
};

}  // namespace platform
