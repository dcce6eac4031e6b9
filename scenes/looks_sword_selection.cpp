// The sword selection screen, what its drawn objects look like: the sword on show, upright in
// front of the camera, and the banners beside and above it.

#include <string>

#include "engine/model_look.h"
#include "scenes/indexed_name.h"
#include "scenes/scene_looks.h"

namespace scenes {

namespace {

engine::SceneObject* Root(engine::Scene& scene, const std::string& name) {
  for (const auto& root : scene.Roots()) {
    if (root->Name() == name) return root.get();
  }
  return nullptr;
}

void Look(engine::SceneObject* o, engine::ModelKind kind, engine::Vec3 size,
          const engine::Palette& palette) {
  if (!o) return;
  auto& look = o->Add<engine::ModelLook>();
  look.kind = kind;
  look.size = size;
  look.palette = palette;
}

}  // namespace

void AddSwordSelectionLooks(engine::Scene& scene) {
  engine::Palette steel;
  steel.primary = {0.86f, 0.88f, 0.92f, 1};
  steel.secondary = {0.3f, 0.18f, 0.1f, 1};
  steel.accent = {0.86f, 0.68f, 0.25f, 1};
  steel.material = engine::Surface::Metal;
  Look(Root(scene, "SwordDisplay"), engine::ModelKind::Sword, {0.29f, 1.4f, 0.07f}, steel);

  engine::Palette cloth;
  cloth.primary = {0.72f, 0.14f, 0.14f, 1};
  cloth.secondary = {0.35f, 0.25f, 0.15f, 1};
  cloth.accent = {0.95f, 0.8f, 0.3f, 1};
  cloth.material = engine::Surface::Cloth;
  Look(Root(scene, "FlagSymbolEditor.flags[0]"), engine::ModelKind::Banner, {1.0f, 1.6f, 0.05f},
       cloth);
  for (int i = 0; i < 2; ++i) {
    Look(Root(scene, Indexed("CreateNewMaterial.MyFlags", i)), engine::ModelKind::Banner,
         {1.0f, 1.6f, 0.05f}, cloth);
  }
}

}  // namespace scenes
