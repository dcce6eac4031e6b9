// "2_Gameplay", the props and effects that designers place on it: the player's limb targets and
// ragdoll switch; the camera switch on the camera rig; health bars over the enemies that face the
// camera; a forest in the environment of the training ground; a spinning training post, windmill
// sails and a circling hawk in their levels; the level-6 key's glow and the arrow bobbing over it;
// and in level 6's cut-scene a glowing banner, a flash that goes out by itself, and the cut-scene
// camera's pose saver and position reset.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/ui.h"
#include "game/character/IKControl.h"
#include "game/core/GameplayNames.h"
#include "game/effects/ArrowEffect.h"
#include "game/effects/BillboardBar.h"
#include "game/effects/EmissionM.h"
#include "game/effects/EmissionSM.h"
#include "game/effects/ForestMaker.h"
#include "game/effects/LoopRotate.h"
#include "game/effects/RotateAroundTarget.h"
#include "game/effects/Rotation.h"
#include "game/effects/SwitchCamera.h"
#include "game/gameplay/DisableObject.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/ResetPosition.h"
#include "game/gameplay/SaveBehaviour.h"
#include "game/level/L6Script.h"
#include "platform/MeleeCharacter.h"
#include "scenes/gameplay_builder.h"
#include "scenes/gameplay_parts.h"
#include "scenes/level_names.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// The environment piece shown with the training level, whose ground lies at the world's origin
// (where the forest maker plants its trees).
constexpr int kForestEnvironment = 6;
constexpr int kForestAmount = 4;
constexpr float kForestSpacing = 9.0f;
// The overview camera looks down on the levels from high above their middle.
constexpr Vec3 kOverviewPosition{450.0f, 120.0f, -60.0f};
constexpr Vec3 kOverviewEuler{45.0f, 0.0f, 0.0f};
// The bar floats just above an enemy's head.
constexpr float kHealthBarHeight = 2.4f;
// The arrow bobs between this height over the key and 0.98.
constexpr float kArrowHeight = 1.5f;
constexpr float kKeyGlowSeconds = 0.5f;
constexpr float kHawkSpeed = 3.0f;
constexpr float kSailSpeed = 45.0f;  // degrees per second

SceneObject* LevelContent(const GameplayParts& parts, int level) {
  size_t i = static_cast<size_t>(level - 1);
  return i < parts.levels.size() ? parts.levels[i] : nullptr;
}

std::shared_ptr<engine::Material> NamedMaterial(const std::string& name) {
  return std::make_shared<engine::Material>(name);
}

// The limb targets around the player (the right hand on the sword's grip) and the ragdoll, which
// takes over the body when the player dies.
void AddPlayerRig(engine::Scene& scene, GameplayParts& parts) {
  SceneObject* player = parts.player;
  if (!player) return;
  if (!player->Get<engine::Animator>()) player->Add<engine::Animator>();
  auto& ik = player->Add<game::IKControl>();
  ik.player = Ref<SceneObject>(*player);
  ik.ikActive = true;
  auto target = [&](const char* limb, Vec3 at) {
    SceneObject& t = scene.Create(std::string("IKControl.IKPoints.") + limb, player);
    t.SetLocalPosition(at);
    return Ref<SceneObject>(t);
  };
  ik.IKPoints.rightHand = target("rightHand", Vec3(0.4f, 1.0f, 0.3f));
  ik.IKPoints.leftHand = target("leftHand", Vec3(-0.3f, 1.0f, 0.3f));
  ik.IKPoints.rightFoot = target("rightFoot", Vec3(0.15f, 0.0f, 0.0f));
  ik.IKPoints.leftFoot = target("leftFoot", Vec3(-0.15f, 0.0f, 0.0f));
  if (auto* character = player->Get<platform::MeleeCharacter>()) {
    character->onDeath.push_back(engine::Listener::Bound(ik, "DisableRagdoll", 1));
  }
}

// Keys 1 and 2 switch between the following camera with the HUD and an overview camera without it.
void AddCameraSwitch(engine::Scene& scene, GameplayParts& parts) {
  SceneObject& rig = scene.Create("SwitchCamera");
  auto& cameras = rig.Add<game::SwitchCamera>();
  if (parts.mainCamera)
    cameras.camera1 = Ref<engine::Camera>(parts.mainCamera->Get<engine::Camera>());
  SceneObject& overview = scene.Create("SwitchCamera.camera2", &rig);
  overview.SetTag(
      engine::kMainCameraTag);  // the scene's main camera while it is the one switched on
  overview.SetPosition(kOverviewPosition);
  overview.SetEuler(kOverviewEuler);
  auto& camera2 = overview.Add<engine::Camera>();
  camera2.SetEnabled(false);
  cameras.camera2 = Ref<engine::Camera>(camera2);
  if (parts.hud) cameras.MyCanvas = Ref<SceneObject>(*parts.hud);
}

// Every enemy carries a bar over its head that turns to face the camera.
void AddHealthBars(engine::Scene& scene, GameplayParts& parts) {
  for (size_t l = 0; l < parts.levels.size(); ++l) {
    std::string prefix = EnemyPrefix(static_cast<int>(l) + 1);
    for (int k = 1;; ++k) {
      std::string name = prefix + std::to_string(k);
      // The enemies lie in their level's content, some in a group of their own.
      SceneObject* enemy = parts.levels[l]->FindInChildren(name);
      if (!enemy) break;
      SceneObject& bar = scene.Create(name + ".HealthBar", enemy);
      bar.SetLocalPosition(Vec3(0.0f, kHealthBarHeight, 0.0f));
      bar.Add<engine::Canvas>();
      bar.Add<game::BillboardBar>();
    }
  }
}

// A forest around the training ground: 4 × 4 cells of 9 m, about half of them planted.
void AddForest(engine::Scene& scene, GameplayParts& parts) {
  game::Game_Controller* setup = parts.gameController;
  if (!setup || setup->environments.size() <= static_cast<size_t>(kForestEnvironment)) return;
  SceneObject* environment = setup->environments[kForestEnvironment].get();
  if (!environment) return;
  SceneObject& holder = scene.Create("ForestMaker", environment);
  auto& forest = holder.Add<game::ForestMaker>();
  std::shared_ptr<SceneObject> tree =
      engine::Engine::Current().CreateTemplate("ForestMaker.m_treePrefab");
  tree->Add<engine::MeshRenderer>().SetMaterial(NamedMaterial("ForestMaker.m_treePrefab"));
  forest.m_treePrefab = tree;
  forest.m_amount = kForestAmount;
  forest.m_radiusDistance = kForestSpacing;
  forest.m_ground = Ref<SceneObject>(scene.Create("ForestMaker.m_ground", &holder));
}

// Props of single levels: a spinning training post, windmill sails and a hawk over an arena.
void AddLevelProps(engine::Scene& scene, GameplayParts& parts) {
  if (SceneObject* level = LevelContent(parts, 1)) {
    SceneObject& post = scene.Create("Level1.TrainingPost", level);
    post.SetPosition(LevelOrigin(1) + Vec3(-6.0f, 0.0f, 6.0f));
    post.Add<game::Rotation>();
  }
  if (SceneObject* level = LevelContent(parts, 3)) {
    SceneObject& mill = scene.Create("Level3.Windmill", level);
    mill.SetPosition(LevelOrigin(3) + Vec3(12.0f, 0.0f, 20.0f));
    SceneObject& sails = scene.Create("Level3.Windmill.Sails", &mill);
    sails.SetLocalPosition(Vec3(0.0f, 8.0f, -1.0f));
    auto& turn = sails.Add<game::LoopRotate>();
    turn.movement = game::LoopRotate::rotateType::zRotate;
    turn.speed = kSailSpeed;
  }
  if (SceneObject* level = LevelContent(parts, 5)) {
    SceneObject* arena = level->FindChild(ArenaName(5));
    SceneObject& hawk = scene.Create("Level5.Hawk", level);
    hawk.SetPosition(LevelOrigin(5) + Vec3(10.0f, 12.0f, 40.0f));
    auto& circle = hawk.Add<game::RotateAroundTarget>();
    if (arena) circle.target = Ref<SceneObject>(*arena);
    circle.speed = kHawkSpeed;
  }
}

// The level-6 key glows and an arrow bobs over it; the cut-scene has a glowing banner, a flash
// that goes out by itself, and a camera that is put back where it starts each time it is shown.
void AddLevel6Props(engine::Scene& scene, GameplayParts& parts) {
  SceneObject* level = LevelContent(parts, 6);
  SceneObject* holder = level ? level->FindChild("L6Script") : nullptr;
  game::L6Script* script = holder ? holder->Get<game::L6Script>() : nullptr;
  if (!script) return;

  if (std::shared_ptr<SceneObject> key = script->key) {
    key->Add<engine::MeshRenderer>().SetMaterial(NamedMaterial(game::kKeyObjectName));
    auto& glow = key->Add<game::EmissionM>();
    glow.firstDelay = kKeyGlowSeconds;
    glow.secondDelay = kKeyGlowSeconds;
    std::shared_ptr<SceneObject> arrow =
        engine::Engine::Current().CreateTemplate("Level6.KeyArrow");
    arrow->SetLocalPosition(Vec3(0.0f, kArrowHeight, 0.0f));
    arrow->Add<game::ArrowEffect>();
    arrow->SetParent(key.get());
  }

  if (SceneObject* cut = script->cutScene.get()) {
    SceneObject& banner = scene.Create("Level6.Banner", cut);
    banner.Add<engine::SkinnedMeshRenderer>().SetMaterial(NamedMaterial("Level6.Banner"));
    banner.Add<game::EmissionSM>();
    scene.Create("Level6.Flash", cut).Add<game::DisableObject>().time = 1.0f;
  }
  if (SceneObject* camera = script->cutSceneCamera.get()) {
    auto& reset = camera->Add<game::ResetPosition>();
    Vec3 start = camera->LocalPosition();
    reset.xValue = start.x;
    reset.yValue = start.y;
    reset.zValue = start.z;
    reset.resetOnEnable = true;
    camera->Add<game::SaveBehaviour>();
  }
}

}  // namespace

void AddGameplayProps(GameplayParts& parts) {
  if (!parts.scene) {
    std::fprintf(stderr, "gameplay scene: no scene for the props\n");
    return;
  }
  engine::Scene& scene = *parts.scene;
  AddPlayerRig(scene, parts);
  AddCameraSwitch(scene, parts);
  AddHealthBars(scene, parts);
  AddForest(scene, parts);
  AddLevelProps(scene, parts);
  AddLevel6Props(scene, parts);
}

}  // namespace scenes
