#include <cstdio>
#include <memory>

#include "engine/material.h"
#include "game/effects/MeleeWeaponTrail.h"
#include "game/effects/TrailHandler.h"
#include "scenes/gameplay_parts.h"

namespace scenes {

// The player's sword draws a short, bright ribbon: it fades from a cool white to nothing within a
// third of a second and narrows to the blade as it ages, so only the arc of the current swing
// shows. The markers lie along the blade, the hilt end just above the grip.
void AddSwordTrail(GameplayParts& parts) {
  if (!parts.scene || !parts.sword) {
    std::fprintf(stderr, "scenes: the gameplay scene has no sword; it gets no weapon trail\n");
    return;
  }
  engine::SceneObject& sword = *parts.sword;
  engine::Scene& scene = *parts.scene;

  engine::SceneObject& base = scene.Create("MeleeWeaponTrail._base", &sword);
  base.SetLocalPosition(engine::Vec3(0.0f, 0.15f, 0.0f));
  engine::SceneObject& tip = scene.Create("MeleeWeaponTrail._tip", &sword);
  tip.SetLocalPosition(engine::Vec3(0.0f, 1.05f, 0.0f));

  auto trail = std::make_shared<game::MeleeWeaponTrail>();
  trail->_material = std::make_shared<engine::Material>("MeleeWeaponTrail._material");
  trail->_lifeTime = 0.3f;
  trail->_colors = {engine::Color{1.0f, 1.0f, 1.0f, 0.8f}, engine::Color{0.7f, 0.85f, 1.0f, 0.45f},
                    engine::Color{0.5f, 0.7f, 1.0f, 0.0f}};
  trail->_sizes = {0.1f, 0.0f};
  trail->_minVertexDistance = 0.05f;
  trail->_base = base;
  trail->_tip = tip;
  sword.Attach(trail);

  engine::SceneObject& handlerObject = scene.Create("TrailHandler");
  auto handler = std::make_shared<game::TrailHandler>();
  handler->sword = {engine::Ref<engine::SceneObject>(sword)};
  handlerObject.Attach(handler);
}

}  // namespace scenes
