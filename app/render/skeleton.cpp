/*
 * Holds the rest skeletons and turns a pose into one matrix per bone. Joints are stored in model
 * space, not relative to their parents; Solve takes the differences and walks from the root
 * outwards, handing each parent's frame to its children. Every parent must therefore have a lower
 * index than its children. The quaternion helpers at the end serve the code that builds poses.
 */
#include "app/render/skeleton.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace app::render {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

namespace {

// The root is the hips, and both thighs hang from them rather than from the spine, so bending the
// body leaves the legs alone.
Skeleton MakeHuman() {
  Skeleton s;
  s.count = kHumanBones;
  auto bone = [&](int b, int parent, Vec3 at) {
    s.parent[b] = parent;
    s.joint[b] = at;
  };
  // Arm joints derive from the shared bone lengths (elbow 1.11, hand 0.79), because the arm reach
  // computes with those same lengths; a separate number here would make the hand miss its grip.
  const float shoulder = 1.42f, elbow = shoulder - human::kUpperArm;
  bone(kHips, -1, {0.0f, 0.95f, 0.0f});
  bone(kSpine, kHips, {0.0f, 1.02f, 0.0f});
  bone(kHead, kSpine, {0.0f, 1.5f, 0.0f});
  bone(kUpperArmL, kSpine, {-0.23f, shoulder, 0.0f});
  bone(kLowerArmL, kUpperArmL, {-0.23f, elbow, 0.0f});
  bone(kUpperArmR, kSpine, {0.23f, shoulder, 0.0f});
  bone(kLowerArmR, kUpperArmR, {0.23f, elbow, 0.0f});
  bone(kThighL, kHips, {-0.1f, 0.9f, 0.0f});
  bone(kShinL, kThighL, {-0.1f, 0.48f, 0.0f});
  bone(kThighR, kHips, {0.1f, 0.9f, 0.0f});
  bone(kShinR, kThighR, {0.1f, 0.48f, 0.0f});
  bone(kSwordBone, kLowerArmR, {0.23f, elbow - human::kLowerArm, 0.0f});
  return s;
}

// The horse faces +z like the humanoid: neck and front legs at positive z, tail and back legs at
// negative.
Skeleton MakeHorse() {
  Skeleton s;
  s.count = kHorseBones;
  auto bone = [&](int b, int parent, Vec3 at) {
    s.parent[b] = parent;
    s.joint[b] = at;
  };
  bone(kBody, -1, {0.0f, 1.2f, 0.0f});
  bone(kNeck, kBody, {0.0f, 1.35f, 0.75f});
  bone(kHorseHead, kNeck, {0.0f, 1.85f, 1.05f});
  bone(kTail, kBody, {0.0f, 1.35f, -0.85f});
  bone(kLegFL, kBody, {-0.2f, 1.0f, 0.65f});
  bone(kLegFR, kBody, {0.2f, 1.0f, 0.65f});
  bone(kLegBL, kBody, {-0.2f, 1.0f, -0.65f});
  bone(kLegBR, kBody, {0.2f, 1.0f, -0.65f});
  return s;
}

Skeleton MakeRigid() {
  Skeleton s;
  s.count = 1;
  s.parent[0] = -1;
  return s;
}

}  // namespace

// Built on the first call and shared from then on, so the reference stays valid and may be kept.
const Skeleton& HumanSkeleton() {
  static const Skeleton s = MakeHuman();
  return s;
}
const Skeleton& HorseSkeleton() {
  static const Skeleton s = MakeHorse();
  return s;
}
const Skeleton& RigidSkeleton() {
  static const Skeleton s = MakeRigid();
  return s;
}

// Blends all the slots, since a pose does not know its skeleton. Slerp takes the shorter way
// round, so a lean of one full turn blends like no lean. t is not clamped.
Pose Blend(const Pose& a, const Pose& b, float t) {
  Pose out;
  for (int i = 0; i < kMaxBones; ++i) out.turn[i] = glm::slerp(a.turn[i], b.turn[i], t);
  out.shift = a.shift + (b.shift - a.shift) * t;
  out.lean = glm::slerp(a.lean, b.lean, t);
  return out;
}

void Solve(const Skeleton& s, const Pose& pose, BoneMatrices& out) {
  // World placement of each joint frame (translation to the joint, then the bone's turn); bones
  // come after their parents.
  std::array<Mat4, kMaxBones> frame;
  // The lean applies first, about the origin at the feet, and the shift after it, so a shift is
  // not turned by the lean.
  const Mat4 root = glm::translate(Mat4(1.0f), pose.shift) * glm::mat4_cast(pose.lean);
  for (int b = 0; b < s.count; ++b) {
    const int p = s.parent[b];
    // Bones are unturned at rest, so the difference of two rest joints is already in the parent's
    // frame: for the right forearm it is (0, -0.31, 0).
    const Vec3 offset = p < 0 ? s.joint[b] : s.joint[b] - s.joint[p];
    const Mat4& base = p < 0 ? root : frame[p];
    frame[b] = base * glm::translate(Mat4(1.0f), offset) * glm::mat4_cast(pose.turn[b]);
    // A rest vertex is first taken relative to its joint, then placed by the frame. With no turns
    // the two translations cancel to the identity.
    out[b] = frame[b] * glm::translate(Mat4(1.0f), -s.joint[b]);
  }
  // Fills the slots past the skeleton, so the whole array is defined whatever it held before.
  for (int b = s.count; b < kMaxBones; ++b) out[b] = Mat4(1.0f);
}

// The bone's own turn has no effect here, as the joint is the point it turns about; only its
// ancestors move it.
Vec3 JointAt(const Skeleton& s, const BoneMatrices& bones, int bone) {
  return Vec3(bones[bone] * glm::vec4(s.joint[bone], 1.0f));
}

Quat FromTo(Vec3 from, Vec3 to) {
  float d = glm::dot(from, to);
  if (d > 0.99999f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Opposite directions have a zero cross product, so any axis square to `from` serves. The x axis
  // is avoided when `from` lies near it. Down to up becomes a half turn about z.
  if (d < -0.99999f) {
    Vec3 axis =
        std::abs(from.x) < 0.9f ? glm::cross(from, Vec3(1, 0, 0)) : glm::cross(from, Vec3(0, 1, 0));
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  Vec3 c = glm::cross(from, to);
  // 1 + cosine with the cross product, normalised, is the quaternion of the full angle without
  // trigonometry: at 90 degrees w becomes 0.707. Both inputs must be unit length.
  return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

Quat Euler(float x, float y, float z) { return engine::EulerToQuat(Vec3(x, y, z)); }

}  // namespace app::render
