#include "game/core/SceneNames.h"
#include "scenes/scenes.h"

namespace scenes {

// The order here gives each scene its build index; game::k...Index names that order.
engine::BuildList MakeBuildList() {
  engine::BuildList list;
  list.Add(game::kMainMenuScene, BuildMainMenu);
  list.Add(game::kLevelSelectionScene, BuildLevelSelection);
  list.Add(game::kGameplayScene, BuildGameplay);
  list.Add(game::kSwordSelectionScene, BuildSwordSelection);
  list.Add(game::kAreaSelectionScene, BuildAreaSelection);
  list.Add(game::kAreaLevelSelectionScene, BuildAreaLevelSelection);
  list.Add(game::kModeSelectionScene, BuildModeSelection);
  list.Add(game::kModeLevelSelectionScene, BuildModeLevelSelection);
  return list;
}

}  // namespace scenes
