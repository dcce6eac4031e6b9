/*
 * Tells whether a modal panel really shows; alpha of 0.002 or less counts as hidden.
 */
#include "app/window/modal_order.h"

#include "engine/touch_routing.h"

namespace app::window {

bool ShownModal(const engine::ResolvedRect& r) {
  return r.active && r.canvasEnabled && r.object && r.alpha > 0.002f && engine::IsModal(r);
}

}  // namespace app::window
