#pragma once
// What a camera can see, as the six planes of its view-projection: asked of a model before it is
// drawn, so that one wholly outside the picture is never sent (a software rasterizer would
// transform, set up and clip every one of its vertices to find that out).

#include "app/render/draw_list.h"

namespace app::render {

class ViewFrustum {
 public:
  // The planes of `viewProjection` (clip space -w..w on every axis).
  explicit ViewFrustum(const engine::Mat4& viewProjection);

  // False only when the sphere about the item's box (`min`..`max` in its model space) lies
  // wholly outside one plane. A posed model (bones) reaches past its box at rest (a swing, a
  // fall), so its sphere is taken half as large again.
  bool MayShow(const DrawItem& item, engine::Vec3 min, engine::Vec3 max) const;

 private:
  glm::vec4 planes_[6];  // each normal points inwards and is of unit length
};

}  // namespace app::render
