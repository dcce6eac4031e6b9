/*
 * Places the world side of the screen: a camera, the sword it faces and three banners, with one
 * canvas button that calls the banner copier. The sword and banners must stay parentless and keep
 * their names: AddSwordSelectionLooks runs afterwards, finds them by name among the scene's roots
 * and silently skips a name it can't find.
 */
#include "scenes/sword_selection_props.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/material.h"
#include "game/effects/CreateNewMaterial.h"
#include "game/effects/MouseLookAt.h"
#include "platform/FlagSymbolEditor.h"
#include "scenes/indexed_name.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {

// AddSwordSelectionLooks loops to its own 2, so raising this alone would leave the further banners
// without a look.
constexpr int kBanners = 2;

engine::SceneObject& AddFlag(engine::Scene& scene, const std::string& name, engine::Vec3 at) {
  engine::SceneObject& flag = scene.Create(name);
  flag.SetPosition(at);
  // Each flag gets a separate material, so replacing or editing one leaves the others as they are.
  flag.Add<engine::SkinnedMeshRenderer>().SetMaterial(std::make_shared<engine::Material>(name));
  return flag;
}

}  // namespace

void AddSwordSelectionProps(engine::Scene& scene, engine::SceneObject& canvas) {
  // The screen's camera looks along +z at the sword on show, 4 m away.
  engine::SceneObject& camera = scene.Create("SwordCamera");
  camera.SetTag(engine::kMainCameraTag);
  camera.SetPosition(engine::Vec3(0.0f, 1.0f, -4.0f));
  camera.Add<engine::Camera>();
  engine::SceneObject& sword = scene.Create("SwordDisplay");
  sword.SetPosition(engine::Vec3(0.0f, 1.0f, 0.0f));
  sword.Add<game::MouseLookAt>();

  // The banner being edited and the banners on show either side of the sword.
  engine::SceneObject& holder = scene.Create("CreateNewMaterial");
  auto& editor = holder.Add<platform::FlagSymbolEditor>();
  editor.flags.emplace_back(AddFlag(scene, "FlagSymbolEditor.flags[0]", engine::Vec3(0, 3, 2)));
  auto& copier = holder.Add<game::CreateNewMaterial>();
  for (int i = 0; i < kBanners; ++i) {
    float side = i == 0 ? -3.0f : 3.0f;
    copier.MyFlags.emplace_back(
        AddFlag(scene, Indexed("CreateNewMaterial.MyFlags", i), engine::Vec3(side, 2.0f, 1.0f)));
  }
  AddImageButton(scene, canvas, "CreateNewMaterial.CreateMat", copier, "CreateMat");
}

}  // namespace scenes
