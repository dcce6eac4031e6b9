/*
 * Drives named animation states over scaled time, stores inverse-kinematics goals, and caches the
 * rotation billboards take from a camera. Play selects a state and applies its start; later
 * Advance calls carry it to its end. Animators and cameras join a running registry on attachment
 * and leave it on detachment, and the main-camera lookup walks that registry.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/camera_ray.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/trace.h"

namespace engine {

const Animator::State* Animator::Find(const std::string& name) const {
  for (auto& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// An unknown name still becomes the current state, but Advance then does nothing.
void Animator::Play(const std::string& state) {
  current_ = state;
  time_ = 0;
  if (HasObject() && Object().IsLive()) Trace("anim.play", Object().Name() + " " + state);
  if (const State* s = Find(state); s && s->apply) s->apply(Object(), 0.0f);
}

void Animator::Advance(double dt) {
  if (!Enabled() || !HasObject() || !Object().IsActive() || current_.empty()) return;
  const State* s = Find(current_);
  if (!s || !s->apply || s->length <= 0) return;
  if (time_ >= s->length) return;
  // Clamping makes the last call land exactly on 1: with length 0.5 and steps of 0.2, apply
  // receives 0.4, 0.8, then 1.0, and the check above stops further calls.
  time_ = std::min(s->length, time_ + dt);
  s->apply(Object(), static_cast<float>(time_ / s->length));
}

size_t Animator::Index(IKGoal goal) {
  auto i = static_cast<size_t>(goal);
  // An out-of-range goal falls back to slot 0, the left foot.
  return i < 4 ? i : 0;
}

void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
  ik_[Index(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
  ++ikWrites_;
}

void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
  ik_[Index(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
  ++ikWrites_;
}

void Animator::SetIKPosition(IKGoal goal, Vec3 position) {
  ik_[Index(goal)].position = position;
  ++ikWrites_;
}

void Animator::SetIKRotation(IKGoal goal, Quat rotation) {
  ik_[Index(goal)].rotation = rotation;
  ++ikWrites_;
}

void Animator::OnStateChanged() {
  bool live = Enabled() && HasObject() && Object().IsActive() && Object().IsLive();
  // Only the change from not live to live starts the default state; repeated notifications while
  // live don't restart it.
  if (live && !wasLive_ && !defaultState.empty()) Play(defaultState);
  wasLive_ = live;
}

void Animator::OnAttached() {
  if (auto* animators = Registry<Animator>::Running()) animators->Join(*this);
}

void Animator::OnDetached() {
  if (auto* animators = Registry<Animator>::Running()) animators->Leave(*this);
}

Camera* Camera::Main() {
  auto* cameras = Registry<Camera>::Running();
  if (!cameras) return nullptr;
  for (Camera* c : *cameras) {
    if (c->Enabled() && c->HasObject() && c->Object().IsActive() && c->Object().IsLive() &&
        c->Object().Tag() == kMainCameraTag) {
      return c;
    }
  }
  return nullptr;
}

Quat Camera::Facing() const {
  // Called for its side effect: it refreshes the cached rotation if the camera has moved.
  FacingStamp();
  return facing_.facing;
}

std::uint64_t Camera::FacingStamp() const {
  FacingCache& c = facing_;
  if (c.at == 0 || Object().PlacementStamp() > c.at) {
    Quat r = Object().Rotation();
    c.facing = LookRotation(r * Vec3(0.0f, 0.0f, 1.0f), r * Vec3(0.0f, 1.0f, 0.0f));
    // Stamped with the current clock, so only a placement stamped later triggers another
    // computation.
    c.at = SceneObject::TransformClock();
  }
  return c.at;
}

void Camera::OnAttached() {
  if (auto* cameras = Registry<Camera>::Running()) cameras->Join(*this);
}

void Camera::OnDetached() {
  if (auto* cameras = Registry<Camera>::Running()) cameras->Leave(*this);
}

}  // namespace engine
