#pragma once
// Raising a stand-in's designer-bound notification list.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace platform {

namespace detail {
// One reused copy per nesting level (a listener may raise another list), so that raising a warm
// list allocates nothing. A fixed array: a level's copy never moves while it is being run.
struct RaiseCopies {
  static constexpr std::size_t kLevels = 8;
  std::array<std::vector<engine::Listener>, kLevels> levels;
  std::size_t depth = 0;
};
inline RaiseCopies& Copies() {
  static RaiseCopies copies;
  return copies;
}
}  // namespace detail

// A listener may change the list or reload the scene: a copy is run.
inline void Raise(const std::vector<engine::Listener>& listeners) {
  if (listeners.empty()) return;
  detail::RaiseCopies& copies = detail::Copies();
  if (copies.depth >= detail::RaiseCopies::kLevels) {
    std::vector<engine::Listener> copy = listeners;  // nested this deep: a plain copy
    for (const engine::Listener& l : copy) l.Invoke();
    return;
  }
  std::vector<engine::Listener>& copy = copies.levels[copies.depth++];
  copy.assign(listeners.begin(), listeners.end());  // reuses the copy's storage once warm
  for (const engine::Listener& l : copy) l.Invoke();
  // Let go of what the listeners hold (their names keep their storage for the next time).
  for (engine::Listener& l : copy) {
    l.target.Reset();
    l.objectArg.Reset();
    l.fn = nullptr;
  }
  --copies.depth;
}

}  // namespace platform
