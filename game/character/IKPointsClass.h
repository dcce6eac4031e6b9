#pragma once
// The four optional limb targets of a character's inverse kinematics.

#include "engine/ref.h"
#include "engine/scene_object.h"

namespace game {

struct IKPointsClass {
  engine::Ref<engine::SceneObject> rightHand;
  engine::Ref<engine::SceneObject> leftHand;
  engine::Ref<engine::SceneObject> rightFoot;
  engine::Ref<engine::SceneObject> leftFoot;
};

}  // namespace game
