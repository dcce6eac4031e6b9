#pragma once
// Raising a stand-in's designer-bound notification list.

#include <vector>

#include "engine/ui.h"

namespace platform {

// A listener may change the list or reload the scene: a copy is run.
inline void Raise(const std::vector<engine::Listener>& listeners) {
  std::vector<engine::Listener> copy = listeners;
  for (const engine::Listener& l : copy) l.Invoke();
}

}  // namespace platform
