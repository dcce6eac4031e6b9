#pragma once
// A world-space bar (a health bar over a head, say) that lies parallel to the camera's view
// plane, upright with the camera. Without a camera it takes the scene's main camera, gives it to
// its canvas, and turns from the next frame on.

#include <memory>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace game {

class BillboardBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> m_Camera;

  void OnFrame() override;
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

}  // namespace game
