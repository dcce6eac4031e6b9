/*
 * Works out the bone turns, shift and lean of a person or a horse from an action, its phase and
 * the running clocks, keeping nothing between calls. A pose starts at rest and the chosen case
 * sets just the bones it moves, so a bone it leaves out stays unturned. Euler takes degrees and
 * glm::angleAxis radians; a negative x turn swings a hanging limb forward. Fitting the right arm
 * to a grip is a second pass over a finished pose: it solves the pose to find the shoulder, so a
 * later change to the hips, spine, shift or lean carries the hand off the grip.
 */
#include "app/render/pose_solver.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace app::render {

using engine::ModelAction;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// Smooth step with no speed at either end, so a motion starts and stops softly: 0.25 gives 0.16,
// 0.5 gives 0.5. The clamp holds the end value for a phase past 1.
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// 0 -> 1 -> 0 over the phase.
float Arch(float t) { return std::sin(kPi * std::clamp(t, 0.0f, 1.0f)); }

// One sine of the cycle drives all four limbs, so they cannot drift apart. Pace widens the swing:
// 3 m/s gives pace 0.5 and thighs swinging 37.5 degrees each way.
void Walk(Pose& p, const PoseInput& in) {
  float pace = std::clamp(in.speed / 6.0f, 0.0f, 1.0f);  // 0 standing .. 1 running
  float swing = 20.0f + 35.0f * pace;
  float s = std::sin(in.cycle);
  p.turn[kThighL] = Euler(-swing * s, 0, 0);
  p.turn[kThighR] = Euler(swing * s, 0, 0);
  // A knee bends just in the half cycle in which its own thigh is forward; max keeps it from
  // bending the wrong way in the other half.
  p.turn[kShinL] = Euler(std::max(0.0f, s) * (25.0f + 50.0f * pace), 0, 0);
  p.turn[kShinR] = Euler(std::max(0.0f, -s) * (25.0f + 50.0f * pace), 0, 0);
  // Each arm swings against the leg of its own side, at four fifths of the leg's angle.
  p.turn[kUpperArmL] = Euler(swing * 0.8f * s, 0, -6);
  p.turn[kUpperArmR] = Euler(-swing * 0.8f * s, 0, 6);
  p.turn[kLowerArmL] = Euler(-20.0f - 40.0f * pace, 0, 0);
  p.turn[kLowerArmR] = Euler(-20.0f - 40.0f * pace, 0, 0);
  p.turn[kSpine] = Euler(4.0f + 12.0f * pace, 0, 0);
  // The body is highest as the legs pass each other (sine 0, cosine 1 or -1) and lowest at full
  // stride, so it bobs twice per cycle.
  p.shift.y = std::abs(std::cos(in.cycle)) * (0.02f + 0.05f * pace);
}

// Standing, with a slow breath of about 2.9 seconds. It writes the spine, head and arms and leaves
// the legs at rest.
void Idle(Pose& p, const PoseInput& in) {
  float breath = std::sin(in.time * 2.2f);
  p.turn[kSpine] = Euler(1.5f * breath, 0, 0);
  // The head turns against the spine, taking back two thirds of its sway, so the gaze stays nearly
  // level.
  p.turn[kHead] = Euler(-1.0f * breath, 0, 0);
  p.turn[kUpperArmL] = Euler(0, 0, -7.0f - 1.5f * breath);
  p.turn[kUpperArmR] = Euler(-10.0f, 0, 7.0f + 1.5f * breath);
  p.turn[kLowerArmL] = Euler(-10.0f, 0, 0);
  p.turn[kLowerArmR] = Euler(-30.0f, 0, 0);
}

}  // namespace

Pose HumanPose(const PoseInput& in, bool holdsSword) {
  Pose p;
  const float t = std::clamp(in.phase, 0.0f, 1.0f);
  switch (in.action) {
    case ModelAction::Idle:
      Idle(p, in);
      break;
    case ModelAction::Move:
      // Below this speed the walk would still swing the legs by 20 degrees or so, with the cycle
      // hardly advancing, so a near standstill uses the idle pose.
      if (in.speed > 0.05f) {
        Walk(p, in);
      } else {
        Idle(p, in);
      }
      break;
    case ModelAction::SwingWeak:
    case ModelAction::SwingStrong: {
      // The body turns through the cut, right to left; the held sword sweeps with the arm.
      float twist = 35.0f - 70.0f * Ease(t);
      // A strong swing differs from a weak one just in how far the body bends forward.
      bool strong = in.action == ModelAction::SwingStrong;
      p.turn[kSpine] = Euler(strong ? 20.0f : 15.0f, twist, 0);
      p.turn[kThighL] = Euler(-25.0f, 0, 0);
      p.turn[kThighR] = Euler(15.0f, 0, 0);
      p.turn[kShinR] = Euler(20.0f, 0, 0);
      p.turn[kUpperArmL] = Euler(-30.0f, 0, -25.0f);
      // The twist goes on the arm as well as on the spine that carries it, so the arm sweeps
      // further than the body. It runs from 35 degrees through 0 at half phase to -35.
      p.turn[kUpperArmR] = Euler(-105.0f, twist, 20.0f);
      p.turn[kLowerArmR] = Euler(-10.0f, 0, 0);
      p.shift.y = -0.05f;
      break;
    }
    case ModelAction::Recover:
      // Idle comes first because it writes the same spine and right upper arm; called after them
      // it would undo the recovery pose. The head and left arm keep breathing.
      Idle(p, in);
      p.turn[kSpine] = Euler(10.0f, -20.0f, 0);
      p.turn[kUpperArmR] = Euler(-40.0f, -30.0f, 15.0f);
      break;
    case ModelAction::Guard:
      // The blade raised across the body, the other hand behind it.
      p.turn[kSpine] = Euler(5.0f, 10.0f, 0);
      p.turn[kUpperArmR] = Euler(-75.0f, 0, -30.0f);
      p.turn[kLowerArmR] = Euler(-60.0f, 0, 0);
      p.turn[kUpperArmL] = Euler(-60.0f, 0, 25.0f);
      p.turn[kLowerArmL] = Euler(-70.0f, 0, 0);
      p.turn[kThighL] = Euler(-20.0f, 0, 0);
      p.turn[kThighR] = Euler(15.0f, 0, 0);
      p.turn[kShinR] = Euler(25.0f, 0, 0);
      p.shift.y = -0.06f;
      break;
    case ModelAction::WindUp: {
      // The weapon rises over the head and back: plain to see before the blow.
      float up = Ease(std::min(1.0f, t * 1.6f));
      // The rise is complete at phase 0.625 (1 / 1.6) and is then held, which leaves a still
      // moment before the blow.
      p.turn[kSpine] = Euler(-10.0f * up, 15.0f * up, 0);
      // The upper arm up, the forearm bent ahead: the held blade stands up over the head.
      p.turn[kUpperArmR] = Euler(-170.0f * up, 0, 10.0f);
      p.turn[kLowerArmR] = Euler(70.0f * up, 0, 0);
      p.turn[kUpperArmL] = Euler(-30.0f * up, 0, -20.0f);
      p.turn[kThighL] = Euler(-20.0f * up, 0, 0);
      p.turn[kThighR] = Euler(10.0f * up, 0, 0);
      break;
    }
    case ModelAction::Strike: {
      float down = Ease(t);
      // The spine and both arms start at the angles a finished wind-up leaves (-170 for the right
      // upper arm, 70 for its forearm), so the blow follows without a jump. Change those numbers
      // in both cases together.
      p.turn[kSpine] = Euler(-10.0f + 30.0f * down, 15.0f - 25.0f * down, 0);
      p.turn[kUpperArmR] = Euler(-170.0f + 125.0f * down, 0, 10.0f);
      p.turn[kLowerArmR] = Euler(70.0f - 100.0f * down, 0, 0);
      p.turn[kUpperArmL] = Euler(-30.0f, 0, -20.0f);
      p.turn[kThighL] = Euler(-30.0f * down, 0, 0);
      p.turn[kShinL] = Euler(20.0f * down, 0, 0);
      p.turn[kThighR] = Euler(15.0f, 0, 0);
      break;
    }
    case ModelAction::Kick: {
      float k = Arch(t);
      p.turn[kThighR] = Euler(-85.0f * k, 0, 0);
      // The knee is bent 30 degrees at the start and end and straight at mid-phase, just when the
      // thigh is highest.
      p.turn[kShinR] = Euler(30.0f * (1.0f - k), 0, 0);
      p.turn[kSpine] = Euler(-15.0f * k, 0, 0);
      p.turn[kUpperArmL] = Euler(0, 0, -40.0f * k);
      p.turn[kUpperArmR] = Euler(0, 0, 40.0f * k);
      break;
    }
    case ModelAction::Roll: {
      // Tucked, tumbling forward about the hips.
      float tuck = Arch(t);
      p.turn[kSpine] = Euler(50.0f * tuck, 0, 0);
      p.turn[kThighL] = p.turn[kThighR] = Euler(-110.0f * tuck, 0, 0);
      p.turn[kShinL] = p.turn[kShinR] = Euler(120.0f * tuck, 0, 0);
      p.turn[kUpperArmL] = p.turn[kUpperArmR] = Euler(-70.0f * tuck, 0, 0);
      // A whole turn over the phase ends facing as it began, and the tuck is back at 0 by then, so
      // the roll ends upright.
      p.lean = glm::angleAxis(2.0f * kPi * Ease(t), Vec3(1, 0, 0));
      // Tumbling about the tucked body's middle, not the feet, so the head never goes under.
      const Vec3 middle(0.0f, 0.55f, 0.0f);
      // Lean turns about the feet, so this shift puts the middle back where it was. Halfway, the
      // turned middle lies at y = -0.55 and the shift is 1.1 up.
      p.shift = middle - p.lean * middle;
      break;
    }
    case ModelAction::Jump: {
      float h = Arch(t);
      // The hop is part of the pose: 0.55 at mid-phase and back to 0 at the end, on top of
      // wherever the object itself stands.
      p.shift.y = 0.55f * h;
      p.turn[kThighL] = p.turn[kThighR] = Euler(-40.0f * h, 0, 0);
      p.turn[kShinL] = p.turn[kShinR] = Euler(60.0f * h, 0, 0);
      p.turn[kUpperArmL] = Euler(-40.0f * h, 0, -20.0f);
      p.turn[kUpperArmR] = Euler(-40.0f * h, 0, 20.0f);
      break;
    }
    case ModelAction::Hit: {
      float f = Arch(t);
      p.turn[kSpine] = Euler(-18.0f * f, 8.0f * f, 0);
      p.turn[kHead] = Euler(-15.0f * f, 0, 0);
      p.turn[kUpperArmL] = Euler(-40.0f * f, 0, -30.0f * f);
      p.turn[kUpperArmR] = Euler(-30.0f * f, 0, 30.0f * f);
      p.turn[kThighL] = Euler(10.0f * f, 0, 0);
      // The recoil is a short push backwards that returns to 0 with the rest of the flinch.
      p.shift.z = -0.12f * f;
      break;
    }
    case ModelAction::Dead: {
      // Falls backwards and lies on its back, arms thrown out.
      float fall = Ease(t);
      p.lean = glm::angleAxis(-0.5f * kPi * fall, Vec3(1, 0, 0));
      // After a quarter turn about the feet the body's centre line lies at ground height; the lift
      // makes room for the thickness of the back.
      p.shift.y = 0.14f * fall;
      p.turn[kUpperArmL] = Euler(-20.0f * fall, 0, -70.0f * fall);
      p.turn[kUpperArmR] = Euler(-20.0f * fall, 0, 70.0f * fall);
      p.turn[kThighL] = Euler(-10.0f * fall, 0, -8.0f * fall);
      p.turn[kThighR] = Euler(-25.0f * fall, 0, 8.0f * fall);
      p.turn[kShinR] = Euler(35.0f * fall, 0, 0);
      p.turn[kHead] = Euler(0, 25.0f * fall, 0);
      break;
    }
    case ModelAction::Riding: {
      // The bounce follows the same absolute sine of the cycle as the horse's own rise, so rider
      // and horse go up together when given the same cycle.
      p.shift.y = kSeatLift + 0.03f * std::abs(std::sin(in.cycle));
      p.turn[kThighL] = Euler(-75.0f, 0, -22.0f);
      p.turn[kThighR] = Euler(-75.0f, 0, 22.0f);
      p.turn[kShinL] = p.turn[kShinR] = Euler(80.0f, 0, 0);
      p.turn[kSpine] = Euler(6.0f, 0, 0);
      p.turn[kUpperArmL] = Euler(-35.0f, 0, -8.0f);
      p.turn[kUpperArmR] = Euler(-35.0f, 0, 8.0f);
      p.turn[kLowerArmL] = p.turn[kLowerArmR] = Euler(-40.0f, 0, 0);
      break;
    }
  }
  (void)holdsSword;
  return p;
}

Pose HorsePose(const PoseInput& in) {
  Pose p;
  const bool moving =
      (in.action == ModelAction::Move || in.action == ModelAction::Riding) && in.speed > 0.05f;
  // A fall onto the side, tipping towards -x. Ease holds the last value, so the horse stays down
  // once the phase reaches 1.
  if (in.action == ModelAction::Dead) {
    float fall = Ease(in.phase);
    p.lean = glm::angleAxis(0.5f * kPi * fall, Vec3(0, 0, 1));
    p.shift = Vec3(-0.3f * fall, 0.35f * fall, 0);
    return p;
  }
  if (!moving) {
    p.turn[kNeck] = Euler(4.0f * std::sin(in.time * 1.3f), 0, 0);
    p.turn[kTail] = Euler(0, 0, 8.0f * std::sin(in.time * 0.9f));
    return p;
  }
  // A gallop: front and back pairs a little apart, the body rocking with them.
  float pace = std::clamp(in.speed / 10.0f, 0.2f, 1.0f);
  float reach = 18.0f + 22.0f * pace;
  float c = in.cycle;
  p.turn[kLegFL] = Euler(-reach * std::sin(c), 0, 0);
  p.turn[kLegFR] = Euler(-reach * std::sin(c + 0.5f), 0, 0);
  // sin(c + 2.4) equals -sin(c - 0.74), so each back leg repeats the front leg of its side about
  // 0.74 radians later. Within a pair the right leg leads by 0.5.
  p.turn[kLegBL] = Euler(reach * std::sin(c + 2.4f), 0, 0);
  p.turn[kLegBR] = Euler(reach * std::sin(c + 2.9f), 0, 0);
  p.lean = glm::angleAxis(0.06f * pace * std::sin(c + 1.2f), Vec3(1, 0, 0));
  p.shift.y = 0.08f * pace * std::abs(std::sin(c));
  p.turn[kNeck] = Euler(8.0f * pace * std::sin(c + 0.8f), 0, 0);
  p.turn[kTail] = Euler(-25.0f * pace, 0, 0);
  return p;
}

namespace {
// The world turn of the spine's frame: the parent of both upper arms.
Quat SpineFrame(const Pose& pose) { return pose.lean * pose.turn[kHips] * pose.turn[kSpine]; }
}  // namespace

// Places the two arm bones as a triangle whose third side runs from shoulder to grip, then turns
// the result into the bones' own frames. It replaces both arm turns the pose had.
void ReachWithRightHand(Pose& pose, Vec3 grip) {
  const Skeleton& s = HumanSkeleton();
  BoneMatrices bones;
  Solve(s, pose, bones);
  const Vec3 shoulder = JointAt(s, bones, kUpperArmR);
  const float a = human::kUpperArm, b = human::kLowerArm;
  Vec3 to = grip - shoulder;
  float d = glm::length(to);
  // A grip on the shoulder gives no direction to point in, so the arm keeps its pose.
  if (d < 1e-4f) return;
  Vec3 dir = to / d;
  // Kept just inside what the two lengths can span, 0.011 to 0.629, so the triangle exists and d
  // is not 0. A grip 0.8 away is treated as 0.629: an almost straight arm.
  d = std::clamp(d, std::abs(a - b) + 1e-3f, a + b - 1e-3f);
  // The elbow bends out and down, away from the body.
  Vec3 pole = Vec3(0.6f, -1.0f, -0.4f);
  // Only the part square to the reach can bend the elbow. If the reach runs along the pole nothing
  // is left to normalise, so the x axis stands in.
  pole = pole - dir * glm::dot(pole, dir);
  if (glm::length(pole) < 1e-4f) pole = Vec3(1, 0, 0) - dir * dir.x;
  pole = glm::normalize(pole);
  // Law of cosines for the angle at the shoulder: with d = 0.5 the cosine is 0.79, so the upper
  // arm stands about 38 degrees off the line to the grip.
  float cosA = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
  float sinA = std::sqrt(1.0f - cosA * cosA);
  Vec3 upperDir = dir * cosA + pole * sinA;
  Vec3 elbow = shoulder + upperDir * a;
  Vec3 lowerDir = glm::normalize(shoulder + dir * d - elbow);
  // At rest the shoulder, elbow and hand joints lie straight below one another, so both bones
  // point down before any turn.
  const Vec3 down(0, -1, 0);
  Quat upperWorld = FromTo(down, upperDir);
  Quat lowerWorld = FromTo(down, lowerDir);
  Quat parent = SpineFrame(pose);
  // Solve multiplies a bone's turn onto its parent's, so the parent's world turn is divided out
  // first. The forearm's parent is the upper arm as just set, not as it was before.
  pose.turn[kUpperArmR] = glm::inverse(parent) * upperWorld;
  pose.turn[kLowerArmR] = glm::inverse(upperWorld) * lowerWorld;
}

// The sword bone's joint sits at the hand end of the forearm, so its solved place is the hand.
// After a reach within range this gives back the grip.
Vec3 RightHandAt(const Pose& pose) {
  const Skeleton& s = HumanSkeleton();
  BoneMatrices bones;
  Solve(s, pose, bones);
  return JointAt(s, bones, kSwordBone);
}

}  // namespace app::render
