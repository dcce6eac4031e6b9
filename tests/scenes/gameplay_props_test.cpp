// The props and effects of the game's scenes, as their scene data places them: every behaviour
// that designers put on objects is on some object of a scene, and each does there what it is for.

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/material.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/character/IKControl.h"
#include "game/core/GameplayNames.h"
#include "game/effects/ArrowEffect.h"
#include "game/effects/BillboardBar.h"
#include "game/effects/CreateNewMaterial.h"
#include "game/effects/EmissionM.h"
#include "game/effects/EmissionSM.h"
#include "game/effects/ForestMaker.h"
#include "game/effects/LoopRotate.h"
#include "game/effects/MouseLookAt.h"
#include "game/effects/RotateAroundTarget.h"
#include "game/effects/Rotation.h"
#include "game/effects/SwitchCamera.h"
#include "game/gameplay/DisableObject.h"
#include "game/gameplay/ResetPosition.h"
#include "game/gameplay/SaveBehaviour.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeEnemyAI.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace game::testing {
namespace {

using engine::SceneObject;

// These tests load a level with Play, let Frames run the behaviours where a check depends on their
// update, and then read components and object state by scene-data name. The first test counts
// components over the whole world to show that the behaviours are placed. The later ones set up
// one situation each, such as a key press, a camera pose or a death, and check what follows from
// it. The sword selection scene has a separate fixture further down, because it is started
// directly from the build list instead of through Play.
class GameplayPropsTest : public GameplaySceneTest {
 protected:
  engine::Camera& CameraOn(const std::string& name) { return Get<engine::Camera>(name); }
  // Every component of type T in the loaded scenes and the templates their behaviours hold.
  template <class T>
  int CountInScene() {
    int n = 0;
    engine.ForEachObject([&n](SceneObject& o) {
      // Counts objects, not components: an object carrying two of T still adds one.
      if (o.Get<T>()) ++n;
    });
    return n;
  }
};

// The behaviours of the gameplay scene's scene data (the key's, in the key template).
TEST_F(GameplayPropsTest, EveryPropBehaviourIsPlaced) {
  Play(6);
  EXPECT_EQ(CountInScene<IKControl>(), 1);
  EXPECT_EQ(CountInScene<SwitchCamera>(), 1);
  // One bar over every enemy of every level.
  EXPECT_EQ(CountInScene<BillboardBar>(), CountInScene<platform::MeleeEnemyAI>());
  // The equality above would also hold with no bars and no enemies, so this check rules that out.
  EXPECT_GT(CountInScene<BillboardBar>(), 0);
  EXPECT_EQ(CountInScene<ForestMaker>(), 1);
  EXPECT_EQ(CountInScene<Rotation>(), 1);
  EXPECT_EQ(CountInScene<LoopRotate>(), 1);
  EXPECT_EQ(CountInScene<RotateAroundTarget>(), 1);
  EXPECT_EQ(CountInScene<EmissionSM>(), 1);
  EXPECT_EQ(CountInScene<DisableObject>(), 1);
  EXPECT_EQ(CountInScene<ResetPosition>(), 1);
  EXPECT_EQ(CountInScene<SaveBehaviour>(), 1);
  // The key is copied in only after two kills: its template holds the glow and the arrow.
  State().Enemy = 2;
  // The kill count is only a number until a frame has run; the two counts below rely on the
  // behaviours having seen it.
  Frames(1);
  EXPECT_EQ(CountInScene<EmissionM>(), 1);
  EXPECT_EQ(CountInScene<ArrowEffect>(), 1);
}

TEST_F(GameplayPropsTest, KeyTwoSwitchesToTheOverviewCameraWithoutTheHudAndKeyOneBack) {
  Play(3);
  engine::Camera& follow = CameraOn("HorseControllerHandler.mainCamera");
  engine::Camera& overview = CameraOn("SwitchCamera.camera2");
  // The starting state is asserted first, so that the checks after the key press prove a change.
  EXPECT_TRUE(follow.Enabled());
  EXPECT_FALSE(overview.Enabled());
  EXPECT_EQ(engine::Camera::Main(), &follow);

  engine.Input().PressKey("2");
  Frames(1);
  EXPECT_FALSE(follow.Enabled());
  EXPECT_TRUE(overview.Enabled());
  EXPECT_EQ(engine::Camera::Main(), &overview);
  EXPECT_FALSE(Active("GamePlayScript.canvas"));

  // The way back is checked on the same points as the way out: both cameras, the main camera and
  // the HUD canvas all have to return.
  engine.Input().PressKey("1");
  Frames(1);
  EXPECT_TRUE(follow.Enabled());
  EXPECT_FALSE(overview.Enabled());
  EXPECT_EQ(engine::Camera::Main(), &follow);
  EXPECT_TRUE(Active("GamePlayScript.canvas"));
}

TEST_F(GameplayPropsTest, HealthBarsLieParallelToTheCameraView) {
  Play(3);
  SceneObject& camera = Object("HorseControllerHandler.mainCamera");
  // The pitch matters as much as the yaw: a bar that followed only the yaw would keep a level
  // forward vector and fail on y.
  camera.SetEuler(engine::Vec3(20.0f, 70.0f, 0.0f));
  Frames(1);
  SceneObject& bar = Object("Level3.Enemy2.HealthBar");
  // Comparing forward vectors avoids a false mismatch between q and -q, which are the same
  // rotation, but leaves roll about the view axis unchecked. The camera's rotation is also read
  // after the frame, so both sides describe the same moment.
  engine::Vec3 forward = bar.Rotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
  engine::Vec3 cameraForward = camera.Rotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, cameraForward.x, 1e-4);
  EXPECT_NEAR(forward.y, cameraForward.y, 1e-4);
  EXPECT_NEAR(forward.z, cameraForward.z, 1e-4);
  // The bar's canvas renders with the camera it faces.
  EXPECT_EQ(bar.Get<engine::Canvas>()->renderCamera.get(), &CameraOn(camera.Name()));
}

TEST_F(GameplayPropsTest, ThePlayersLimbsArePinnedToTheirTargets) {
  Play(3);
  Frames(1);
  auto& animator = Get<engine::Animator>(game::kPlayerObjectName);
  SceneObject& hand = Object("IKControl.IKPoints.rightHand");
  EXPECT_EQ(animator.GetIKPositionWeight(engine::IKGoal::RightHand), 1.0f);
  engine::Vec3 at = animator.GetIKPosition(engine::IKGoal::RightHand);
  EXPECT_NEAR(at.x, hand.Position().x, 1e-4);
  EXPECT_NEAR(at.y, hand.Position().y, 1e-4);
  EXPECT_NEAR(at.z, hand.Position().z, 1e-4);
}

TEST_F(GameplayPropsTest, ThePlayersDeathHandsTheBodyToThePhysics) {
  Play(3);
  auto& body = Get<engine::RigidBody>(game::kPlayerObjectName);
  // Set by hand so that the false expected below has to come from the death and not from the
  // body's initial state.
  body.kinematic = true;
  // No frame runs between the kill and the checks, so the handover has to be complete when Kill
  // returns.
  Get<platform::MeleeCharacter>(game::kPlayerObjectName).Kill();
  EXPECT_FALSE(body.kinematic);
  EXPECT_TRUE(Get<engine::Collider>(game::kPlayerObjectName).Enabled());
  EXPECT_TRUE(Get<engine::Collider>("PlayerChecker").Enabled());
}

TEST_F(GameplayPropsTest, TheForestStandsAroundTheTrainingGround) {
  Play(1);
  // Only bounds are checked, 1 to 25 trees, so the test does not depend on which cells of the grid
  // were planted.
  EXPECT_GT(engine.Count("ForestMaker.m_treePrefab"), 0);
  EXPECT_LE(engine.Count("ForestMaker.m_treePrefab"), 25);  // a 5 x 5 grid, about half planted
  engine::Vec3 ground = Object("ForestMaker.m_ground").LocalScale();
  EXPECT_NEAR(ground.x, 40.0f, 1e-4);
  EXPECT_NEAR(ground.z, 37.32f, 1e-3);
}

TEST_F(GameplayPropsTest, NoForestInALevelOfAnotherEnvironment) {
  Play(3);
  // The same name gives a count above zero in level 1, so zero here means no trees and not a
  // misspelt name.
  EXPECT_EQ(engine.Count("ForestMaker.m_treePrefab"), 0);
}

class SwordSelectionPropsTest : public engine::testing::EngineTest {
 protected:
  // The build list has to be set before Start, because the scene's index is looked up in it.
  void SetUp() override {
    engine.SetBuildList(scenes::MakeBuildList());
    engine.Start(engine.GetBuildList().IndexOf("1_SwordSelection"));
    Frames(1);
  }
  SceneObject& Object(const std::string& name) {
    SceneObject* o = engine.Find(name);
    // Throwing fails the test with the missing name in the message, where dereferencing the null
    // pointer would crash the whole run.
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
};

TEST_F(SwordSelectionPropsTest, TheSwordOnShowLooksTowardsThePointer) {
  EXPECT_NE(Object("SwordDisplay").Get<MouseLookAt>(), nullptr);
  EXPECT_EQ(engine::Camera::Main(), Object("SwordCamera").Get<engine::Camera>());
}

TEST_F(SwordSelectionPropsTest, TheButtonGivesEveryBannerTheEditedBannersMaterials) {
  auto* edited = Object("FlagSymbolEditor.flags[0]").Get<engine::SkinnedMeshRenderer>();
  ASSERT_NE(edited, nullptr);
  // The materials are compared straight after the click, without a frame between, so the button's
  // handler has to do its work inside Click.
  Object("CreateNewMaterial.CreateMat").Get<engine::Button>()->Click();
  const auto& materials = edited->ObjectMaterials();
  // Without a fixed size, two empty material lists would compare equal below and the test would
  // prove nothing.
  ASSERT_EQ(materials.size(), 1u);
  for (const char* banner : {"CreateNewMaterial.MyFlags[0]", "CreateNewMaterial.MyFlags[1]"}) {
    auto* r = Object(banner).Get<engine::SkinnedMeshRenderer>();
    ASSERT_NE(r, nullptr) << banner;
    EXPECT_EQ(r->SharedMaterials(), materials) << banner;
  }
}

}  // namespace
}  // namespace game::testing
