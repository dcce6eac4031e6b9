/*
 * Tests a drawn item's bounding sphere against the six planes of the view, to skip what cannot be
 * seen. It errs towards showing: a sphere near a corner may pass while outside.
 */
#include "app/render/view_frustum.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace app::render {

using engine::Vec3;

ViewFrustum::ViewFrustum(const engine::Mat4& viewProjection) {
  const glm::mat4 t = glm::transpose(viewProjection);  // t[i] is the matrix's row i
  // Sums and differences of the rows give planes facing inwards, for clip depth from -w to w.
  planes_[0] = t[3] + t[0];
  planes_[1] = t[3] - t[0];
  planes_[2] = t[3] + t[1];
  planes_[3] = t[3] - t[1];
  planes_[4] = t[3] + t[2];
  planes_[5] = t[3] - t[2];
  for (glm::vec4& p : planes_) {
    const float length = glm::length(Vec3(p));
    // Unit normals make the plane test a true distance, comparable with the radius.
    if (length > 1e-6f) p /= length;
  }
}

bool ViewFrustum::MayShow(const DrawItem& item, Vec3 min, Vec3 max) const {
  const Vec3 centre = Vec3(item.model * glm::vec4((min + max) * 0.5f, 1.0f));
  const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                glm::length(Vec3(item.model[2]))});
  float radius = glm::length(max - min) * 0.5f * scale;
  // A pose can carry limbs beyond the rest box.
  if (item.bones >= 0) radius *= 1.5f;
  for (const glm::vec4& p : planes_) {
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace app::render
