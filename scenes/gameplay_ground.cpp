// "2_Gameplay", the live world's part: each level's walkable ground (a start area, a path and the
// arena floor, solid boxes whose sides are edges that drop into the ground volume), the walls that
// the gates of levels 6 and 7 close until they open, markers in front of those gates, and the
// bindings that let the characters simulate: enemies fight the player in their level's arena,
// the camera follows the player or the horse, the horse carries its rider, and the sword's trail
// follows real swings. In a scripted world none of it moves anything.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/model_look.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "platform/GateWall.h"
#include "platform/HealthBarFill.h"
#include "platform/HorseController.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MeleeTouchPad.h"
#include "platform/SolidBox.h"
#include "scenes/gameplay_builder.h"
#include "scenes/gameplay_parts.h"
#include "scenes/level_ground.h"
#include "scenes/level_names.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// The gates' walls stand across the path where their doors are.
constexpr float kLevel6KeyGateZ = 20.0f;
constexpr float kLevel7GateZ = 15.0f;
constexpr float kWallHeight = 4.0f;
constexpr float kWallThickness = 0.5f;
// Where a marker stands in front of a gate, and where level 6's first two enemies wait: before
// its key gate, since the key appears only once two enemies are down.
constexpr float kApproach = 2.0f;
constexpr Vec3 kLevel6Guards[] = {{-1.2f, 0.0f, 13.0f}, {1.2f, 0.0f, 13.0f}};

SceneObject& AddBox(engine::Scene& scene, SceneObject& level, const std::string& name, Vec3 min,
                    Vec3 max, int number) {
  SceneObject& o = scene.Create(name, &level);
  o.SetPosition(LevelOrigin(number) + (min + max) * 0.5f);
  o.Add<engine::Collider>().size = max - min;
  return o;
}

void AddGround(engine::Scene& scene, SceneObject& level, int number) {
  for (const GroundSlab& slab : kGround) {
    Vec3 max = slab.max;
    if (number == 1 && std::string(slab.name) == "Start") max.x = kTrainingStartRight;
    std::string name = "Level" + std::to_string(number) + ".Ground." + slab.name;
    AddBox(scene, level, name, slab.min, max, number).Add<platform::SolidBox>();
  }
}

void AddGateWall(engine::Scene& scene, SceneObject& level, int number, const std::string& name,
                 float z, SceneObject* door) {
  float halfWidth = kGround[1].max.x;
  SceneObject& wall = AddBox(scene, level, name, Vec3(-halfWidth, 0.0f, z - kWallThickness * 0.5f),
                             Vec3(halfWidth, kWallHeight, z + kWallThickness * 0.5f), number);
  wall.Add<platform::GateWall>().door = Ref<SceneObject>(door);
  SceneObject& marker = scene.Create(name + "Approach", &level);
  marker.SetPosition(LevelOrigin(number) + Vec3(0.0f, 0.0f, z - kApproach));
}

// The live world keeps a pose on each character it moves, for a renderer to draw.
void Posed(SceneObject& o) {
  if (!o.Get<engine::ModelPose>()) o.Add<engine::ModelPose>();
}

// Every enemy of the level fights the player in the level's arena zone.
void BindEnemies(SceneObject& level, int number, SceneObject& player) {
  SceneObject* arena = level.FindChild(ArenaName(number));
  engine::Collider* zone = arena ? arena->Get<engine::Collider>() : nullptr;
  std::vector<platform::MeleeEnemyAI*> enemies;
  level.GetAllInChildren(enemies, /*includeInactive=*/true);
  for (platform::MeleeEnemyAI* ai : enemies) {
    ai->target = Ref<SceneObject>(player);
    ai->zone = Ref<engine::Collider>(zone);
    Posed(ai->Object());
  }
}

void BindPlayer(GameplayParts& parts) {
  platform::MeleeController* melee = parts.meleeController;
  if (!melee) return;
  Posed(*parts.player);
  if (parts.horse) Posed(*parts.horse);
  // The HUD's bar shows the player's health.
  if (SceneObject* bar = parts.gameplay ? parts.gameplay->healthBar.get() : nullptr) {
    if (auto* character = parts.player->Get<platform::MeleeCharacter>()) {
      bar->Add<platform::HealthBarFill>().character = Ref<platform::MeleeCharacter>(*character);
    }
  }
  // The game's rule: once the level is decided the player holds still.
  melee->holdStill = [] {
    const game::GameManager& state = game::GameManager::Instance();
    return state.gameover || state.win;
  };
  if (parts.sword) melee->sword = Ref<SceneObject>(*parts.sword);
  if (parts.gameController) {
    melee->onSwingStart.push_back(engine::Listener::Bound(*parts.gameController, "PlayTrail"));
    melee->onSwingEnd.push_back(engine::Listener::Bound(*parts.gameController, "StopTrail"));
  }
  if (parts.horse) {
    if (auto* horse = parts.horse->Get<platform::HorseController>()) {
      horse->rider = Ref<SceneObject>(*parts.player);
      melee->horse = Ref<platform::HorseController>(*horse);
    }
  }
}

void BindCamera(GameplayParts& parts) {
  auto* camera = parts.mainCamera ? parts.mainCamera->Get<platform::MeleeCamera>() : nullptr;
  if (!camera) return;
  // The player's blows taken shake it and light the screen's edge.
  if (!parts.mainCamera->Get<engine::ViewEffects>()) parts.mainCamera->Add<engine::ViewEffects>();
  camera->target = Ref<SceneObject>(*parts.player);
  // Every level's way runs ahead along +z: the camera starts looking down it.
  camera->startYaw = 0.0f;
  if (parts.horse) camera->ridingTarget = Ref<SceneObject>(*parts.horse);
  if (SceneObject* pad = parts.gameplay ? parts.gameplay->Control(1) : nullptr) {
    camera->lookPad = Ref<platform::MeleeTouchPad>(pad->Get<platform::MeleeTouchPad>());
  }
}

}  // namespace

void AddLiveWorld(GameplayParts& parts) {
  if (!parts.scene || !parts.player) {
    std::fprintf(stderr, "gameplay scene: no scene or player for the live world\n");
    return;
  }
  engine::Scene& scene = *parts.scene;
  for (size_t i = 0; i < parts.levels.size(); ++i) {
    SceneObject* level = parts.levels[i];
    if (!level) continue;
    int number = static_cast<int>(i) + 1;
    AddGround(scene, *level, number);
    BindEnemies(*level, number, *parts.player);
  }
  if (parts.levels.size() >= 6 && parts.levels[5]) {
    SceneObject& level = *parts.levels[5];
    AddGateWall(scene, level, 6, "Level6.KeyGate", kLevel6KeyGateZ,
                level.FindInChildren("L6Script.door1"));
    for (int k = 1; k <= 2; ++k) {
      if (SceneObject* guard = level.FindInChildren(EnemyName(6, k))) {
        guard->SetPosition(LevelOrigin(6) + kLevel6Guards[k - 1]);
      }
    }
  }
  if (parts.levels.size() >= 7 && parts.levels[6]) {
    SceneObject& level = *parts.levels[6];
    AddGateWall(scene, level, 7, "Level7.Gate", kLevel7GateZ,
                level.FindInChildren("L7Script.door1"));
  }
  BindPlayer(parts);
  BindCamera(parts);
}

}  // namespace scenes
