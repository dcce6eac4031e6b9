#pragma once
// A gate is a pair of doors that swing open about their vertical axis: one door turns to local
// Euler angles (0, +100, 0), the other to (0, -100, 0), each over 1 s after a 0.5 s delay, by the
// shortest path. Nothing waits for the swing to finish.

#include "engine/scene_object.h"

namespace game {

// Either door may be missing from the scene data; the other still opens.
void OpenGate(engine::SceneObject* doorToPlus, engine::SceneObject* doorToMinus);

}  // namespace game
