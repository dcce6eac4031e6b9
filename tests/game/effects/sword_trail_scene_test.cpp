// The gameplay scene's sword: its trail, markers and the trail list, as the scene data sets them.

#include <memory>

#include "engine/animator.h"
#include "engine/engine.h"
#include "game/core/GameplayNames.h"
#include "game/effects/MeleeWeaponTrail.h"
#include "game/effects/TrailHandler.h"
#include "scenes/gameplay_parts.h"
#include "tests/game/effects/effects_fixture.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Each test calls Load once, then reaches the scene's objects by name through engine::Objects,
// since the fixture keeps no pointers to them.
class SwordTrailScene : public ::testing::Test {
 protected:
  void Load(bool withSword) {
    engine::BuildList list;
    // The flag is captured by value because the build list, and this builder with it, is moved
    // into the engine and outlives the Load call.
    list.Add("2_Gameplay", [withSword](engine::Scene& scene) {
      scenes::GameplayParts parts;
      parts.scene = &scene;
      engine::SceneObject& cam = scene.Create("Main Camera");
      cam.SetTag("MainCamera");
      cam.Add<engine::Camera>();
      engine::SceneObject& player = scene.Create(game::kPlayerObjectName);
      parts.player = &player;
      // Without a sword parts.sword is left unset, yet AddSwordTrail still runs, so the last test
      // covers its handling of that case.
      if (withSword) parts.sword = &scene.Create("Game_Controller.sword", &player);
      scenes::AddSwordTrail(parts);
    });
    engine_.SetBuildList(std::move(list));
    engine_.Start(0);
  }
  engine::Engine engine_;
};

TEST_F(SwordTrailScene, TheSwordCarriesATrailBetweenItsMarkersListedByTheHandler) {
  Load(true);
  engine::SceneObject* sword = engine::Objects::Find("Game_Controller.sword");
  ASSERT_NE(sword, nullptr);
  auto* trail = sword->Get<MeleeWeaponTrail>();
  ASSERT_NE(trail, nullptr);
  ASSERT_TRUE(trail->_base && trail->_tip);
  EXPECT_EQ(trail->_base->Parent(), sword);
  EXPECT_EQ(trail->_tip->Parent(), sword);
  EXPECT_EQ(trail->_base->Name(), "MeleeWeaponTrail._base");
  EXPECT_EQ(trail->_tip->Name(), "MeleeWeaponTrail._tip");
  EXPECT_GT(glm::distance(trail->_base->Position(), trail->_tip->Position()), 0.5f);
  EXPECT_TRUE(trail->_material);
  EXPECT_GT(trail->_lifeTime, 0.0f);
  EXPECT_NE(engine::Objects::Find("Trail"), nullptr);  // made when the scene was walked

  engine::SceneObject* handlerObject = engine::Objects::Find("TrailHandler");
  ASSERT_NE(handlerObject, nullptr);
  auto* handler = handlerObject->Get<TrailHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_EQ(handler->sword.size(), 1u);
  EXPECT_EQ(handler->sword[0].get(), sword);

  // A swing draws a ribbon; the handler stops it at once.
  for (int k = 1; k <= 6; ++k) {
    // Turning alone would not do: a sample is taken only when the carrier itself has moved far
    // enough, so each frame also shifts it 0.1 along x, ending at -90 degrees and x = 0.6. One
    // sample draws nothing; the ribbon needs a second.
    sword->SetLocalEuler(Vec3(0.0f, 0.0f, -15.0f * static_cast<float>(k)));
    sword->SetLocalPosition(Vec3(0.1f * static_cast<float>(k), 0.0f, 0.0f));
    engine_.Step(1.0 / 60.0);
  }
  EXPECT_GT(trail->TrailMesh()->VertexCount(), 0u);
  // No frame is stepped before the check, because the handler clears _emit directly, unlike
  // DisableEmit with its 0.6 s delay.
  handler->DisableTrail();
  EXPECT_FALSE(trail->_emit);
}

TEST_F(SwordTrailScene, ASceneWithoutASwordGetsNoTrail) {
  // Camera and player are still created, so only the missing sword can account for the absent
  // objects.
  Load(false);
  EXPECT_EQ(engine::Objects::Find("TrailHandler"), nullptr);
  EXPECT_EQ(engine::Objects::Find("Trail"), nullptr);
}

}  // namespace
}  // namespace game::testing
