// The main menu's backdrop as scene data: a main camera that circles the landscape, every other
// object of the view drawn by a look (the ground by material, the windmill with its turning
// sails), and none of it under the menu's canvas or among the menu's own objects.

#include "scenes/main_menu_view.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/model_look.h"
#include "engine/orbit_view.h"
#include "engine/preference_store.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

using engine::ModelKind;
using engine::SceneObject;

TEST(MainMenuViewTest, AMainCameraCirclesALandscapeDrawnByLooks) {
  engine::Engine engine;
  engine.Prefs().SetInt("Policy", 1);
  engine.SetBuildList(MakeBuildList());
  engine.Start(engine.GetBuildList().IndexOf("0_MainMenu"));
  engine.Step(1.0 / 60.0);

  SceneObject* root = engine.Find(kMainMenuViewRoot);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Parent(), nullptr);  // a root of its own, not under the menu's canvas
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->Object().Parent(), root);
  ASSERT_NE(camera->Object().Get<engine::OrbitView>(), nullptr);

  std::set<ModelKind> kinds;
  std::set<engine::Surface> grounds;
  for (const auto& child : root->Children()) {
    if (child.get() == &camera->Object()) continue;
    const auto* look = child->Get<engine::ModelLook>();
    ASSERT_NE(look, nullptr) << child->Name();
    kinds.insert(look->kind);
    if (look->kind == ModelKind::Ground) grounds.insert(look->palette.material);
    EXPECT_EQ(child->GetInChildren<engine::Canvas>(true), nullptr) << child->Name();
  }
  for (ModelKind k : {ModelKind::Ground, ModelKind::Tree, ModelKind::Windmill, ModelKind::Wall}) {
    EXPECT_TRUE(kinds.count(k)) << static_cast<int>(k);
  }
  EXPECT_EQ(grounds, (std::set<engine::Surface>{engine::Surface::Grass, engine::Surface::Dirt,
                                                engine::Surface::Stone}));

  // Two seconds on, the camera has moved and the sails have turned.
  SceneObject* sails = root->FindInChildren(std::string(kMainMenuViewRoot) + ".sails");
  ASSERT_NE(sails, nullptr);
  ASSERT_NE(sails->Get<engine::ModelLook>(), nullptr);
  EXPECT_EQ(sails->Get<engine::ModelLook>()->kind, ModelKind::Sails);
  const engine::Vec3 eye = camera->Object().Position();
  const engine::Quat turn = sails->Rotation();
  for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
  EXPECT_GT(glm::length(camera->Object().Position() - eye), 1.0f);
  EXPECT_LT(std::abs(glm::dot(sails->Rotation(), turn)), 0.999f);
}

}  // namespace
}  // namespace scenes
