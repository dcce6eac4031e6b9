#pragma once
// A world-space bar (a health bar over a head, say) that lies parallel to the camera's view
// plane, upright with the camera. Without a camera it takes the scene's main camera, gives it to
// its canvas, and turns from the next frame on.

#include <cstdint>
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

 private:
  // What the last turn was made for: the camera's facing and the parent's world rotation. While
  // both stand, the bar stands too (no turn, no placement change). A copy turns afresh.
  struct Turned {
    Turned() = default;
    Turned(const Turned&) {}
    Turned& operator=(const Turned&) = delete;
    const engine::Camera* camera = nullptr;
    std::uint64_t facingStamp = 0;
    engine::Quat parent{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Turned turned_;
};

}  // namespace game
