#pragma once
// A sword carrying a weapon trail: the carrier object with its hilt marker at the carrier and its
// point marker one unit above, and a main camera so that the trail works.

#include <functional>

#include "engine/material.h"
#include "game/effects/MeleeWeaponTrail.h"
#include "tests/game/effects/effects_fixture.h"

namespace game::testing {

class TrailTest : public EffectsTest {
 protected:
  using Setup = std::function<void(MeleeWeaponTrail&)>;

  void MakeSword(const Setup& setup = {}, engine::Vec3 at = engine::Vec3(0.0f),
                 bool withCamera = true) {
    if (withCamera) camera = &MakeMainCamera(engine::Vec3(0.0f, 0.0f, -10.0f));
    carrier = &engine::Objects::Create("Sword");
    carrier->SetPosition(at);
    base = &engine::Objects::Create("Sword._base", carrier);
    tip = &engine::Objects::Create("Sword._tip", carrier);
    tip->SetLocalPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
    material = std::make_shared<engine::Material>("TrailMaterial");
    trail = &AttachConfigured<MeleeWeaponTrail>(*carrier, [&](MeleeWeaponTrail& t) {
      t._base = base;
      t._tip = tip;
      t._material = material;
      if (setup) setup(t);
    });
  }
  // Moves the carrier (the markers move with it), then runs one frame.
  void MoveAndStep(engine::Vec3 to, double dt = 1.0 / 60.0) {
    carrier->SetPosition(to);
    Step(dt);
  }
  const MeleeWeaponTrail::Point& Raw(size_t i) const { return trail->Record(trail->Points()[i]); }
  const MeleeWeaponTrail::Point& Smoothed(size_t i) const {
    return trail->Record(trail->SmoothedPoints()[i]);
  }
  const engine::Mesh& TrailMesh() const { return *trail->TrailMesh(); }
  // The two markers' world positions as they stand.
  engine::Vec3 BaseNow() const { return base->Position(); }
  engine::Vec3 TipNow() const { return tip->Position(); }

  engine::Camera* camera = nullptr;
  engine::SceneObject* carrier = nullptr;
  engine::SceneObject* base = nullptr;
  engine::SceneObject* tip = nullptr;
  std::shared_ptr<engine::Material> material;
  MeleeWeaponTrail* trail = nullptr;
};

}  // namespace game::testing
