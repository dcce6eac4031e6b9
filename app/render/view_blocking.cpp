#include "app/render/view_blocking.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <utility>

#include "engine/model_look.h"

namespace app::render {

using engine::Mat4;
using engine::Vec3;

namespace {

// What is this near the lens fills the picture: seen through, it would be a screen over all.
constexpr float kFillsTheView = 0.5f;  // metres along the way from the camera to the character
// The body from a little above the soles: what the character stands on is not around it.
constexpr float kAboveTheSoles = 0.25f;

// Things that may stand between the camera and the character: not the ground it stands on, nor
// people, nor what is drawn blended.
bool MayHide(engine::ModelKind k) {
  using engine::ModelKind;
  return k != ModelKind::Ground && k != ModelKind::Humanoid && k != ModelKind::Horse &&
         k != ModelKind::Sword && k != ModelKind::Glow;
}

}  // namespace

bool Crosses(const Mat4& model, Vec3 min, Vec3 max, Vec3 a, Vec3 b) {
  const Mat4 inverse = glm::inverse(model);
  const Vec3 p = Vec3(inverse * glm::vec4(a, 1.0f)), q = Vec3(inverse * glm::vec4(b, 1.0f));
  const Vec3 d = q - p;
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (p[i] < min[i] || p[i] > max[i]) return false;
      continue;
    }
    float t0 = (min[i] - p[i]) / d[i], t1 = (max[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

Blocking BlockingOf(const DrawItem& item, Vec3 min, Vec3 max, const DrawList& list, Vec3 eye) {
  Vec3 head, feet;
  if (!item.look || !MayHide(item.key.kind) || !list.Focus(head, feet)) return Blocking::None;
  const Mat4& m = item.model;
  // The character stands in one that clears around it (a tree's trunk and crown around it):
  // drawn, it would hide the character from every side, and a screen of it would cover the sky
  // overhead. Anything else stood in (a gateway walked through) stays, seen through, so that it
  // does not blink out and back as the character passes.
  if (item.look->clearsAroundPlayer &&
      Crosses(m, min, max, feet + Vec3(0.0f, kAboveTheSoles, 0.0f), head)) {
    return Blocking::LeftOut;
  }
  if (!Crosses(m, min, max, eye, head)) return Blocking::None;
  // The camera in it or at it: it would cover the whole picture, seen through or not. (The
  // camera is kept out of walls; this is the rare moment one is pushed against the lens.)
  const Vec3 toward = head - eye;
  const float way = glm::length(toward);
  const Vec3 nearLens = way > kFillsTheView ? eye + toward * (kFillsTheView / way) : head;
  if (Crosses(m, min, max, eye, nearLens)) return Blocking::LeftOut;
  return Blocking::SeeThrough;
}

}  // namespace app::render
