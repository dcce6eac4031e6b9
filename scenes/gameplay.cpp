// "2_Gameplay": the one scene in which all ten levels are played. In tree order: the state reset,
// the level setup with its start markers and environment pieces, the sound board, the level
// completion, the gameplay controller and its HUD, the player with its zone detector and sword,
// the horse, the companion, the third-person camera, the ground volume and the levels' content.
// The level scripts, the sword's trail and the props are added last, by their own files.

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/gameplay/GroundChecker.h"
#include "game/gameplay/LevelCompletion.h"
#include "game/gameplay/PlayerChecker.h"
#include "game/gameplay/ResetVariables.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "scenes/gameplay_builder.h"
#include "scenes/gameplay_parts.h"
#include "scenes/scene_layouts.h"
#include "scenes/scene_looks.h"
#include "scenes/scenes.h"
#include "scenes/screen_controls.h"

namespace scenes {

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

constexpr float kPlayerHealth = 100.0f;
// Number of environment pieces created; it is independent of the number of levels.
constexpr int kEnvironments = 8;
// Music clips last 120 s, every other clip of the scene data 1 s.
constexpr double kMusicLength = 120.0;
// One target per level, level L at index L - 1, so level 10 has 8. The array is sized by the level
// count: an extra entry fails to compile, but a forgotten one silently becomes 0.
constexpr int kLevelsTarget[kGameplayLevels] = {3, 3, 4, 4, 5, 4, 5, 6, 6, 8};
// Where the horse and the companion wait beside the player's start, and the start's heading.
constexpr Vec3 kHorseOffset{4.0f, 0.0f, 0.0f};
// Mirrors the horse's offset, which puts the two 8 units apart with the player's marker midway.
// The offsets are added as they are and do not turn with the marker's heading.
constexpr Vec3 kCompanionOffset{-4.0f, 0.0f, 0.0f};
// Heading of level 1 only; AddMarkers turns the later levels further from it.
constexpr float kStartYaw = 0.0f;
// The ground volume lies well below the ground of every level.
constexpr Vec3 kGroundCenter{450.0f, -30.0f, 0.0f};
// Full extents, not half: around the centre above, the box spans y -40 to -20, x -250 to 1150 and
// z -200 to 200. A new level has to lie within that x and z range for a fall from it to end in the
// volume.
constexpr Vec3 kGroundSize{1400.0f, 20.0f, 400.0f};

// Creates a sound object called `name` under `parent` and returns a reference to its audio source.
Ref<engine::AudioSource> Source(engine::Scene& scene, SceneObject& parent,
                                const std::string& name) {
  return Ref<engine::AudioSource>(AddSound(scene, &parent, name));
}

// Makes `count` clips named by index, all 1 s long except the last, which takes `lastLength`. With
// a count of 2 and a length of 120 the result is 1 s, then 120 s; a count of 0 gives an empty
// list.
std::vector<std::shared_ptr<engine::AudioClip>> Clips(const std::string& field, int count,
                                                      double lastLength = 1.0) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (int i = 0; i < count; ++i) {
    clips.push_back(engine::MakeClip(Indexed(field, i), i == count - 1 ? lastLength : 1.0));
  }
  return clips;
}

game::SoundController& AddSoundBoard(engine::Scene& scene) {
  SceneObject& board = scene.Create("SoundController");
  auto& sound = board.Add<game::SoundController>();
  sound.GameplaySound = Source(scene, board, "SoundController.GameplaySound");
  sound.GameplaySound->clip = engine::MakeClip("SoundController.GameplaySound", kMusicLength);
  sound.GameplaySound->loop = true;
  sound.GameplaySound->volume = 1.0f;
  sound.playerDead = Source(scene, board, "SoundController.playerDead");
  sound.enemyDead = Source(scene, board, "SoundController.enemyDead");
  sound.levelWin = Source(scene, board, "SoundController.levelWin");
  sound.levelFail = Source(scene, board, "SoundController.levelFail");
  sound.playerHit = Source(scene, board, "SoundController.playerHit");
  sound.enemyHit = Source(scene, board, "SoundController.enemyHit");
  sound.equip = Source(scene, board, "SoundController.equip");
  sound.arena = Source(scene, board, "SoundController.arena");
  sound.enemyDeadClips = Clips("SoundController.enemyDeadClips", 2);
  sound.equipedClips = Clips("SoundController.equipedClips", 2);
  sound.arenaClips = Clips("SoundController.arenaClips", 2, kMusicLength);
  // These sources start on the first clip of their lists, so the lists must be filled before this
  // point. The arena source therefore begins with the 1 s clip; the long one is its second entry.
  sound.enemyDead->clip = sound.enemyDeadClips[0];
  sound.equip->clip = sound.equipedClips[0];
  sound.arena->clip = sound.arenaClips[0];
  return sound;
}

// The start markers of one kind, one per level, under the level setup's object.
void AddMarkers(engine::Scene& scene, SceneObject& parent, const std::string& field, Vec3 offset,
                std::vector<Ref<SceneObject>>& markers) {
  for (int l = 1; l <= kGameplayLevels; ++l) {
    SceneObject& marker = scene.Create(Indexed(field, l - 1), &parent);
    marker.SetLocalPosition(LevelOrigin(l) + offset);
    // The heading grows by 15 per level, from 0 at level 1 to 135 at level 10. It depends on the
    // level alone, so the player, horse and companion markers of one level face the same way.
    marker.SetLocalEuler(Vec3(0.0f, kStartYaw + 15.0f * static_cast<float>(l - 1), 0.0f));
    markers.emplace_back(marker);
  }
}

// Fills the three marker lists in the same level order, so index L - 1 picks matching places for
// player, horse and companion. The player, sword, horse, companion and level contents are filled
// in by later steps of BuildGameplay.
game::Game_Controller& AddLevelSetup(engine::Scene& scene) {
  SceneObject& holder = scene.Create("Game_Controller");
  auto& setup = holder.Add<game::Game_Controller>();
  AddMarkers(scene, holder, "Game_Controller.levelPositions", Vec3(0.0f), setup.levelPositions);
  AddMarkers(scene, holder, "Game_Controller.horsePositions", kHorseOffset, setup.horsePositions);
  AddMarkers(scene, holder, "Game_Controller.companionPositions", kCompanionOffset,
             setup.companionPositions);
  for (int i = 0; i < kEnvironments; ++i) {
    SceneObject& piece = scene.Create(Indexed("Game_Controller.environments", i), &holder);
    piece.Hide();
    setup.environments.emplace_back(piece);
  }
  return setup;
}

// The audio template that the character controller copies at each weapon hit, and its clips.
void SetCombatSounds(platform::MeleeController& melee) {
  // The template comes from the current engine rather than from the scene, so an engine must exist
  // while the scene is built. The controller shares ownership of it, which keeps it alive after
  // this function returns.
  std::shared_ptr<SceneObject> hitAudio =
      engine::Engine::Current().CreateTemplate("MeleeController.hitAudio");
  hitAudio->Add<engine::AudioSource>().loop = false;
  melee.hitAudio = hitAudio;
  melee.hitEffects = Clips("MeleeController.hitEffects", 2);
  melee.recoilSounds = Clips("MeleeController.recoilSounds", 1);
  melee.defenceSounds = Clips("MeleeController.defenceSounds", 1);
}

// Wires the player to the objects it reports to, so the gameplay script, sound board, camera and
// level setup must all exist first. In return it fills in the setup's player and sword, which
// BuildGameplay reads afterwards.
SceneObject& AddPlayer(engine::Scene& scene, game::GamePlayScript& gameplay,
                       game::SoundController& sound, platform::MeleeCamera& camera,
                       game::Game_Controller& setup) {
  SceneObject& player = scene.Create(game::kPlayerObjectName);
  player.SetTag("Player");
  auto& body = player.Add<engine::Collider>();
  // With a height of 2 this centre makes the box span y 0 to 2, so the player's origin is at its
  // feet.
  body.center = Vec3(0.0f, 1.0f, 0.0f);
  body.size = Vec3(1.0f, 2.0f, 1.0f);
  player.Add<engine::RigidBody>();

  auto& character = player.Add<platform::MeleeCharacter>(kPlayerHealth);
  // Operations are named by strings, so renaming one in its class also means changing it here; the
  // compiler will not notice a mismatch.
  character.onDeath.push_back(engine::Listener::Bound(gameplay, "PlayerDead"));
  character.onHitTaken.push_back(engine::Listener::Bound(sound, "PlayerGotHit"));

  auto& melee = player.Add<platform::MeleeController>();
  melee.camera = Ref<platform::MeleeCamera>(camera);
  SetCombatSounds(melee);
  melee.onHitDealt.push_back(engine::Listener::Bound(sound, "EnemyGotHit"));
  melee.onDrawSheathe.push_back(engine::Listener::Bound(sound, "SwordEquipedSound"));
  melee.hitSoundRule = &game::SoundController::WeaponHitSounds;
  // The riding camera stays while the player is on the horse.
  melee.keepCameraState = [] { return game::GameManager::Instance().isMount; };

  // The arena-zone detector, on a child so that its contacts are told apart from the body's.
  SceneObject& detector = scene.Create("PlayerChecker", &player);
  // Repeats the body's box as a trigger. A change to the body's size has to be made here too if
  // the two are to keep matching.
  auto& volume = detector.Add<engine::Collider>();
  volume.isTrigger = true;
  volume.center = Vec3(0.0f, 1.0f, 0.0f);
  volume.size = Vec3(1.0f, 2.0f, 1.0f);
  detector.Add<game::PlayerChecker>();

  SceneObject& sword = scene.Create("Game_Controller.sword", &player);
  // Local to the player, so the sword moves and turns with it.
  sword.SetLocalPosition(Vec3(0.4f, 1.0f, 0.3f));
  setup.player = Ref<SceneObject>(player);
  setup.sword = Ref<SceneObject>(sword);
  return player;
}

SceneObject& AddHorse(engine::Scene& scene, game::Game_Controller& setup) {
  SceneObject& horse = scene.Create("Game_Controller.horse");
  auto& animator = horse.Add<engine::Animator>();
  // Both states have zero length and no pose function, so playing them changes the current state's
  // name without moving the horse.
  animator.states.push_back({"Idle", 0.0, nullptr});
  animator.states.push_back({"Death", 0.0, nullptr});
  setup.horse = Ref<SceneObject>(horse);
  return horse;
}

void AddGround(engine::Scene& scene) {
  SceneObject& ground = scene.Create("GroundChecker");
  // The object itself sits at the volume's centre; the collider's own centre keeps its default.
  ground.SetPosition(kGroundCenter);
  auto& volume = ground.Add<engine::Collider>();
  volume.isTrigger = true;
  volume.size = kGroundSize;
  ground.Add<game::GroundChecker>();
}

}  // namespace

// Creation order is dependency order as well as tree order. The HUD needs the gameplay script, the
// player needs the sound board, camera and setup, and the levels need the setup and the
// completion. The parts are gathered only after all of these exist, and the steps after that work
// from them.
void BuildGameplay(engine::Scene& scene) {
  scene.Create("ResetVariables").Add<game::ResetVariables>();
  game::Game_Controller& setup = AddLevelSetup(scene);
  game::SoundController& sound = AddSoundBoard(scene);

  auto& completion = scene.Create("LevelCompletion").Add<game::LevelCompletion>();
  completion.levelsTarget.assign(std::begin(kLevelsTarget), std::end(kLevelsTarget));

  SceneObject& controller = scene.Create("GamePlayScript");
  auto& gameplay = controller.Add<game::GamePlayScript>();
  gameplay.click = Source(scene, controller, "GamePlayScript.click");
  SceneObject& hud = BuildGameplayHud(scene, gameplay);

  SceneObject& cameraObject = scene.Create("HorseControllerHandler.mainCamera");
  cameraObject.SetTag(engine::kMainCameraTag);
  cameraObject.Add<engine::Camera>();
  auto& camera = cameraObject.Add<platform::MeleeCamera>();

  SceneObject& player = AddPlayer(scene, gameplay, sound, camera, setup);
  SceneObject& horse = AddHorse(scene, setup);
  setup.companion = Ref<SceneObject>(scene.Create("Game_Controller.companion"));
  AddGround(scene);
  BuildGameplayLevels(scene, setup, completion);

  GameplayParts parts;
  parts.scene = &scene;
  // Read after BuildGameplayLevels has filled the list; any earlier there would be no levels to
  // pass on. The order matters, since AddLiveWorld takes entry i as level i + 1. The pointers do
  // not own the levels.
  for (const auto& level : setup.lPlay) parts.levels.push_back(level.get());
  parts.player = &player;
  // Set by AddPlayer. Without it AddSwordTrail prints a message and adds no trail.
  parts.sword = setup.sword.get();
  parts.horse = &horse;
  parts.mainCamera = &cameraObject;
  parts.hud = &hud;
  parts.gameplay = &gameplay;
  parts.gameController = &setup;
  parts.meleeController = player.Get<platform::MeleeController>();
  AddLevelScripts(parts);
  AddSwordTrail(parts);
  AddGameplayProps(parts);
  // Looks up the gate doors of levels 6 and 7 and the horse's controller and uses what it finds,
  // so whatever adds them has to run before this call.
  AddLiveWorld(parts);
  AddGameplayLooks(parts);
  // Finds the controls by object name, so it must follow every step that creates one.
  BindGameplayControls(parts);
  LayOutGameplay(scene);
}

}  // namespace scenes
