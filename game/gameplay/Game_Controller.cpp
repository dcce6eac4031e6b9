/*
 * The stored level number is the single input to the set-up. On first activation it picks the
 * level's content, the start poses and the environment pieces; ChangeLevel writes a new number and
 * reloads the active scene, so a level change runs the same set-up again. PlayTrail and StopTrail
 * stand apart from this and look the sword's trail up afresh on each call.
 */
#include "game/gameplay/Game_Controller.h"

#include "engine/engine.h"
#include "game/core/Visibility.h"
#include "game/core/_PlayerPrefs.h"
#include "game/effects/MeleeWeaponTrail.h"

namespace game {

engine::Ref<Game_Controller> Game_Controller::Static;

namespace {
// The entry for `level` of a per-level list; empty for a level the list does not cover.
engine::SceneObject* ForLevel(const std::vector<engine::Ref<engine::SceneObject>>& list,
                              int level) {
  // Levels count from 1, the list from 0: with three entries, level 3 gives list[2], and levels 0
  // and 4 give nullptr. Level 0 needs the first test, as it would pass the size test and then
  // index with -1.
  if (level < 1 || static_cast<size_t>(level) > list.size()) return nullptr;
  return list[static_cast<size_t>(level - 1)].get();
}
}  // namespace

void Game_Controller::Publish(engine::Operations& ops) {
  ops.Add("ChangeLevel", &Game_Controller::ChangeLevel);
  ops.Add("PlayTrail", &Game_Controller::PlayTrail);
  ops.Add("StopTrail", &Game_Controller::StopTrail);
}

void Game_Controller::OnFirstActivation() {
  Static = this;
  SetInitial();
  SetEnvironment();
}

void Game_Controller::OnStart() {
  engine::Platform::SetScreenSleepTimeout(engine::Platform::kNeverSleep);
}

void Game_Controller::SetInitial() {
  int level = _PlayerPrefs::GetCurrentLevelNumber();
  if (engine::SceneObject* content = ForLevel(lPlay, level)) content->Show();
  PlaceAt(player.get(), levelPositions, level);
  PlaceAt(horse.get(), horsePositions, level);
  PlaceAt(companion.get(), companionPositions, level);
}

void Game_Controller::PlaceAt(engine::SceneObject* obj,
                              const std::vector<engine::Ref<engine::SceneObject>>& markers,
                              int level) {
  engine::SceneObject* marker = ForLevel(markers, level);
  // With no marker for this level, the object keeps the pose it has in the scene.
  if (!obj || !marker) return;
  PositonPlayer(obj, marker->LocalPosition(), marker->LocalEuler());
}

void Game_Controller::PositonPlayer(engine::SceneObject* obj, engine::Vec3 pos, engine::Vec3 rot) {
  obj->SetLocalPosition(pos);
  obj->SetEuler(rot);
}

void Game_Controller::ShowEnvironment(size_t index) {
  if (index < environments.size()) Show(environments[index]);
}

void Game_Controller::SetEnvironment() {
  // Neighbouring levels share pieces: 5 and 6 show pieces 3 and 4, while 7 shows 4 and 5.
  // SetInitial has already placed the horse and the companion, so hiding them here has the last
  // word.
  switch (_PlayerPrefs::GetCurrentLevelNumber()) {
    case 2:
      ShowEnvironment(0);
      break;
    case 3:
      ShowEnvironment(1);
      break;
    case 4:
      ShowEnvironment(2);
      break;
    case 5:
    case 6:
      ShowEnvironment(3);
      ShowEnvironment(4);
      break;
    case 7:
      ShowEnvironment(4);
      ShowEnvironment(5);
      break;
    case 8:
      ShowEnvironment(5);
      ShowEnvironment(6);
      ShowEnvironment(7);
      Hide(horse);
      break;
    case 10:
      ShowEnvironment(6);
      ShowEnvironment(7);
      Hide(horse);
      Hide(companion);
      break;
    default:  // 1, 9 and any other number
      ShowEnvironment(6);
      ShowEnvironment(7);
      Hide(horse);
      break;
  }
}

void Game_Controller::ChangeLevel(int num) {
  // The number must be stored before the load, because the reloaded scene reads it during its
  // first activation.
  _PlayerPrefs::SetCurrentLevelNumber(num);
  engine::Scenes::Load(engine::Scenes::ActiveIndex());
}

// The trail sits on the sword itself or on one of its active children.
MeleeWeaponTrail* Game_Controller::Trail() const {
  engine::SceneObject* blade = sword.get();
  return blade ? blade->GetInChildren<MeleeWeaponTrail>() : nullptr;
}

void Game_Controller::PlayTrail() {
  if (MeleeWeaponTrail* trail = Trail()) trail->EnableEmit();
}

void Game_Controller::StopTrail() {
  if (MeleeWeaponTrail* trail = Trail()) trail->DisableEmit();
}

}  // namespace game
