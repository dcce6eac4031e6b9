#include "game/gameplay/Game_Controller.h"

#include "engine/engine.h"
#include "game/core/_PlayerPrefs.h"
#include "game/effects/MeleeWeaponTrail.h"

namespace game {

engine::Ref<Game_Controller> Game_Controller::Static;

namespace {
// The entry for `level` of a per-level list; empty for a level the list does not cover.
engine::SceneObject* ForLevel(const std::vector<engine::Ref<engine::SceneObject>>& list,
                              int level) {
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
  if (!obj || !marker) return;
  PositonPlayer(obj, marker->LocalPosition(), marker->LocalEuler());
}

void Game_Controller::PositonPlayer(engine::SceneObject* obj, engine::Vec3 pos, engine::Vec3 rot) {
  obj->SetLocalPosition(pos);
  obj->SetEuler(rot);
}

void Game_Controller::Environment(size_t index, bool on) {
  if (index >= environments.size()) return;
  if (engine::SceneObject* piece = environments[index].get()) piece->SetShown(on);
}

void Game_Controller::SetEnvironment() {
  auto off = [](const engine::Ref<engine::SceneObject>& o) {
    if (o) o->Hide();
  };
  switch (_PlayerPrefs::GetCurrentLevelNumber()) {
    case 2:
      Environment(0, true);
      break;
    case 3:
      Environment(1, true);
      break;
    case 4:
      Environment(2, true);
      break;
    case 5:
    case 6:
      Environment(3, true);
      Environment(4, true);
      break;
    case 7:
      Environment(4, true);
      Environment(5, true);
      break;
    case 8:
      Environment(5, true);
      Environment(6, true);
      Environment(7, true);
      off(horse);
      break;
    case 10:
      Environment(6, true);
      Environment(7, true);
      off(horse);
      off(companion);
      break;
    default:  // 1, 9 and any other number
      Environment(6, true);
      Environment(7, true);
      off(horse);
      break;
  }
}

void Game_Controller::ChangeLevel(int num) {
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
