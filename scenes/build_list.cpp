#include "scenes/scenes.h"

namespace scenes {

engine::BuildList MakeBuildList() {
  engine::BuildList list;
  list.Add("0_MainMenu", BuildMainMenu);
  list.Add("1_LevelSelection", BuildLevelSelection);
  list.Add("2_Gameplay", BuildGameplay);
  list.Add("1_SwordSelection", BuildSwordSelection);
  list.Add("4_AreaSelection", BuildAreaSelection);
  list.Add("3_LevelSelection", BuildAreaLevelSelection);
  list.Add("5_ModeSelection", BuildModeSelection);
  list.Add("2_LevelSelection", BuildModeLevelSelection);
  return list;
}

}  // namespace scenes
