#pragma once
// The order the UI is drawn in across canvases: every canvas in the resolver's order, except that
// a canvas holding an active modal panel comes after all the canvases that hold none, so that the
// panel's backdrop dims them all (a lesson line on a canvas of its own stays under a popup). The
// resolver already puts a modal panel above the rest of its own canvas.

#include <cstddef>
#include <vector>

#include "engine/layout.h"

namespace app::window {

// Whether `r` is a modal panel that is shown just now.
bool ShownModal(const engine::ResolvedRect& r);

// Calls draw(rect) for each of `rects` in drawing order. A canvas's run is its canvas entry and
// what follows it up to the next canvas entry. Allocates nothing.
template <class Draw>
void ForEachInDrawingOrder(const std::vector<engine::ResolvedRect>& rects, Draw&& draw) {
  const size_t n = rects.size();
  for (int pass = 0; pass < 2; ++pass) {
    size_t begin = 0;
    while (begin < n) {
      size_t end = begin + 1;
      while (end < n && !rects[end].isCanvas) ++end;
      bool modal = false;
      for (size_t i = begin; i < end && !modal; ++i) modal = ShownModal(rects[i]);
      if (modal == (pass == 1)) {
        for (size_t i = begin; i < end; ++i) draw(rects[i]);
      }
      begin = end;
    }
  }
}

}  // namespace app::window
