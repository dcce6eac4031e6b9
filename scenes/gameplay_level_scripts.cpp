// "2_Gameplay", the level scripts' part: the training level's script, hints, opponents group and
// volumes; level 2's hint; level 6's key, gates and cut-scene; level 7's gate; the HUD countdown;
// the one-time hint; the horse controller with its handler, gait buttons and on-foot controls; and
// the look touch pad with the training rule. Each level script lies inside its level's content, so
// it acts only while that level is played.

#include <cstdio>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "game/character/HorseControllerHandler.h"
#include "game/core/GameplayNames.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/level/KeyGraber.h"
#include "game/level/L1Colliders.h"
#include "game/level/L1Script.h"
#include "game/level/L2Script.h"
#include "game/level/L6Script.h"
#include "game/level/L7Script.h"
#include "game/level/TimeHandler.h"
#include "game/level/Tutorial.h"
#include "platform/HorseController.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeController.h"
#include "platform/MeleeTouchPad.h"
#include "platform/MovePad.h"
#include "scenes/gameplay_builder.h"
#include "scenes/gameplay_parts.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

constexpr int kTrainingHints = 6;
constexpr int kTutorialHints = 2;
constexpr int kOnFootControls = 2;

// Level L's content, or nullptr when the scene has no such level.
SceneObject* LevelContent(const GameplayParts& parts, int level) {
  size_t i = static_cast<size_t>(level - 1);
  return i < parts.levels.size() ? parts.levels[i] : nullptr;
}

// Where the player starts in level L (world space); the origin when the scene has no marker.
Vec3 PlayerStart(const GameplayParts& parts, int level) {
  game::Game_Controller* setup = parts.gameController;
  size_t i = static_cast<size_t>(level - 1);
  if (setup && i < setup->levelPositions.size() && setup->levelPositions[i]) {
    return setup->levelPositions[i]->Position();
  }
  return Vec3(0.0f);
}

SceneObject& Place(engine::Scene& scene, const std::string& name, SceneObject* parent, Vec3 world) {
  SceneObject& o = scene.Create(name, parent);
  o.SetPosition(world);
  return o;
}

SceneObject& AddHidden(engine::Scene& scene, const std::string& name, SceneObject* parent) {
  SceneObject& o = scene.Create(name, parent);
  o.Hide();
  return o;
}

engine::SceneObject* Control(const GameplayParts& parts, size_t i) {
  return parts.gameplay ? parts.gameplay->Control(i) : nullptr;
}

// A training volume with its visible marker as child 0.
void AddTrainingVolume(engine::Scene& scene, SceneObject& level, const std::string& name,
                       game::ColliderType type, Vec3 at) {
  SceneObject& volume = Place(scene, name, &level, at);
  auto& box = volume.Add<engine::Collider>();
  box.isTrigger = true;
  box.size = Vec3(2.0f, 2.0f, 2.0f);
  volume.Add<game::L1Colliders>().collide = type;
  scene.Create(name + ".Marker", &volume);
}

void AddTraining(engine::Scene& scene, GameplayParts& parts) {
  SceneObject* level = LevelContent(parts, 1);
  if (!level) return;
  SceneObject& holder = scene.Create("L1Script", level);
  auto& script = holder.Add<game::L1Script>();
  for (int i = 0; i < kTrainingHints; ++i) {
    script.tags.emplace_back(AddHidden(scene, Indexed("L1Script.tags", i), &holder));
  }
  // The opponents wait, hidden, for the last lesson.
  SceneObject* opponents = level->FindChild("L1Script.trainingObjects");
  if (!opponents) opponents = &scene.Create("L1Script.trainingObjects", level);
  opponents->Hide();
  script.trainingObjects = Ref<SceneObject>(opponents);

  Vec3 start = PlayerStart(parts, 1);
  AddTrainingVolume(scene, *level, "Level1.Collider1", game::ColliderType::Collider1,
                    start + Vec3(0.0f, 0.0f, 12.0f));
  AddTrainingVolume(scene, *level, "Level1.Collider2", game::ColliderType::Collider2,
                    start + Vec3(12.0f, 0.0f, 0.0f));

  if (platform::MeleeController* melee = parts.meleeController) {
    melee->onWeakAttack.push_back(engine::Listener::Bound(script, "WeakAttacked"));
    melee->onStrongAttack.push_back(engine::Listener::Bound(script, "StrongAttacked"));
    melee->onBlock.push_back(engine::Listener::Bound(script, "Blocked"));
  }
}

void AddLevel2(engine::Scene& scene, GameplayParts& parts) {
  SceneObject* level = LevelContent(parts, 2);
  if (!level) return;
  SceneObject& holder = scene.Create("L2Script", level);
  auto& script = holder.Add<game::L2Script>();
  script.tag = Ref<SceneObject>(
      Place(scene, "L2Script.tag", level, PlayerStart(parts, 2) + Vec3(0.0f, 2.0f, 3.0f)));
  // The hint asks for a first attack; that attack unlocks the level's controls.
  if (platform::MeleeController* melee = parts.meleeController) {
    melee->onWeakAttack.push_back(engine::Listener::Bound(script, "Locked"));
  }
}

void AddLevel6(engine::Scene& scene, GameplayParts& parts) {
  SceneObject* level = LevelContent(parts, 6);
  if (!level) return;
  SceneObject& holder = scene.Create("L6Script", level);
  auto& script = holder.Add<game::L6Script>();
  Vec3 start = PlayerStart(parts, 6);

  // The key is copied to the marker's local coordinates taken as a world position.
  SceneObject& marker = scene.Create("L6Script.keyPos", level);
  marker.SetLocalPosition(start + Vec3(8.0f, 0.0f, 8.0f));
  script.keyPos = Ref<SceneObject>(marker);
  std::shared_ptr<SceneObject> key = engine::Engine::Current().CreateTemplate(game::kKeyObjectName);
  key->Add<engine::Collider>().size = Vec3(0.5f, 0.5f, 0.5f);  // solid: the player bumps into it
  key->Add<game::KeyGraber>();
  script.key = key;

  script.door1 =
      Ref<SceneObject>(Place(scene, "L6Script.door1", level, start + Vec3(-1.0f, 0, 20)));
  script.door2 = Ref<SceneObject>(Place(scene, "L6Script.door2", level, start + Vec3(1.0f, 0, 20)));
  script.door3 =
      Ref<SceneObject>(Place(scene, "L6Script.door3", level, start + Vec3(-1.0f, 0, 40)));
  script.door4 = Ref<SceneObject>(Place(scene, "L6Script.door4", level, start + Vec3(1.0f, 0, 40)));

  SceneObject& cut = AddHidden(scene, "L6Script.cutScene", level);
  script.cutScene = Ref<SceneObject>(cut);
  SceneObject& camera = scene.Create("L6Script.cutSceneCamera", &cut);
  camera.SetLocalPosition(Vec3(300.0f, 20.0f, 150.0f));
  camera.Add<engine::Camera>();
  script.cutSceneCamera = Ref<SceneObject>(camera);
}

void AddLevel7(engine::Scene& scene, GameplayParts& parts) {
  SceneObject* level = LevelContent(parts, 7);
  if (!level) return;
  SceneObject& holder = scene.Create("L7Script", level);
  auto& script = holder.Add<game::L7Script>();
  Vec3 start = PlayerStart(parts, 7);
  script.door1 =
      Ref<SceneObject>(Place(scene, "L7Script.door1", level, start + Vec3(-1.0f, 0, 15)));
  script.door2 = Ref<SceneObject>(Place(scene, "L7Script.door2", level, start + Vec3(1.0f, 0, 15)));
}

void AddCountdown(engine::Scene& scene, GameplayParts& parts) {
  SceneObject& holder = scene.Create("TimeHandler", parts.hud);
  auto& handler = holder.Add<game::TimeHandler>();
  auto& text = scene.Create("TimeHandler.timer", parts.hud).Add<engine::Text>();
  text.text = "01:00";
  handler.timer = Ref<engine::Text>(text);
  handler.startTime = false;
}

void AddTutorial(engine::Scene& scene, GameplayParts& parts) {
  SceneObject& holder = scene.Create("Tutorial", parts.hud);
  auto& tutorial = holder.Add<game::Tutorial>();
  for (int i = 0; i < kTutorialHints; ++i) {
    SceneObject& hint = scene.Create(Indexed("Tutorial.tags", i), parts.hud);
    hint.Add<engine::Image>();
    hint.SetLocalScale(Vec3(0.0f, 0.0f, 1.0f));  // grows in by its tween
    tutorial.tags.emplace_back(hint);
  }
}

void AddHorse(engine::Scene& scene, GameplayParts& parts) {
  SceneObject& holder = scene.Create("HorseControllerHandler");
  auto& handler = holder.Add<game::HorseControllerHandler>();
  if (parts.mainCamera) {
    handler.mainCamera = Ref<platform::MeleeCamera>(parts.mainCamera->Get<platform::MeleeCamera>());
  }

  // The gait and on-foot controls belong to the on-screen control layer.
  SceneObject* layer = Control(parts, 0);
  if (!layer) layer = parts.hud;
  platform::HorseController* horse = nullptr;
  if (parts.horse) {
    horse = parts.horse->Get<platform::HorseController>();
    if (!horse) horse = &parts.horse->Add<platform::HorseController>();
  }
  const char* gaits[] = {"Trot", "Run"};  // controls[0] is shown after Run: it offers Trot
  for (int i = 0; i < 2; ++i) {
    SceneObject& button = scene.Create(Indexed("HorseControllerHandler.controls", i), layer);
    button.Add<engine::Image>();
    auto& b = button.Add<engine::Button>();
    b.AddListener(engine::Listener::Bound(handler, gaits[i]));
    if (horse) b.AddListener(engine::Listener::Bound(*horse, gaits[i]));
    // The horse starts at a trot: only the run button is offered.
    if (i == 0) button.Hide();
    handler.controls.emplace_back(button);
  }
  // The move pad walks and steers the horse alike, so it is no on-foot control and stays while the
  // player rides; its on-foot label (the first on-foot control) goes with the other on-foot ones.
  SceneObject& movePad = scene.Create("MovePad", layer);
  movePad.Add<engine::Image>();
  movePad.Add<platform::MovePad>();
  for (int i = 0; i < kOnFootControls; ++i) {
    SceneObject& control =
        scene.Create(Indexed("HorseControllerHandler.otherControls", i), i == 0 ? &movePad : layer);
    // The label lets the pad under it take the touches.
    control.Add<engine::Image>().raycastTarget = i != 0;
    handler.otherControls.emplace_back(control);
  }

  if (!horse) return;
  horse->onStartMount.push_back(engine::Listener::Bound(handler, "OnStartMount"));
  horse->onEndMount.push_back(engine::Listener::Bound(handler, "OnEndMount"));
  horse->onStartDismount.push_back(engine::Listener::Bound(handler, "OnStartDismount"));
  horse->onEndDismount.push_back(engine::Listener::Bound(handler, "OnEndDismount"));
  // The horse's animator: the rider's death while mounted plays its "Death" state.
  auto* animator = parts.horse->Get<engine::Animator>();
  if (!animator) animator = &parts.horse->Add<engine::Animator>();
  for (const char* state : {"Idle", "Death"}) {
    bool known = false;
    for (const auto& s : animator->states) known = known || s.name == state;
    if (!known) animator->states.push_back({state, 0.0, nullptr});
  }
}

// The look touch pad is the training level's second control; its first drag there ends the look
// lesson.
void AddTouchPad(GameplayParts& parts) {
  SceneObject* pad = Control(parts, 1);
  if (!pad) return;
  auto* touchPad = pad->Get<platform::MeleeTouchPad>();
  if (!touchPad) touchPad = &pad->Add<platform::MeleeTouchPad>();
  touchPad->afterDrag = &game::L1Script::TouchPadDragged;
}

}  // namespace

void AddLevelScripts(GameplayParts& parts) {
  if (!parts.scene) {
    std::fprintf(stderr, "gameplay scene: no scene for the level scripts\n");
    return;
  }
  engine::Scene& scene = *parts.scene;
  AddTraining(scene, parts);
  AddLevel2(scene, parts);
  AddLevel6(scene, parts);
  AddLevel7(scene, parts);
  AddCountdown(scene, parts);
  AddTutorial(scene, parts);
  AddHorse(scene, parts);
  AddTouchPad(parts);
}

}  // namespace scenes
