#include "platform/GateWall.h"

#include <cmath>

namespace platform {

bool GateWall::Stands() const {
  const engine::SceneObject* d = door.get();
  if (!d) return false;  // no door: nothing closes the way
  // How far the door has turned from its rest, whichever way: the angle of its local rotation.
  float w = std::fabs(d->LocalRotation().w);
  float turned = 2.0f * std::acos(w < 1.0f ? w : 1.0f) * 57.29578f;
  return turned < openDegrees;
}

}  // namespace platform
