// The shared names: each scene sits in the build list at the index its constant gives, and the
// level objects are named "Level<L>.Enemy<k>" and "Level<L>.Arena".

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "game/core/SceneNames.h"
#include "scenes/level_names.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

struct SceneEntry {
  const char* name;
  int index;
};

TEST(SceneNamesTest, EachSceneIsAtItsBuildIndex) {
  const SceneEntry entries[] = {
      {game::kMainMenuScene, game::kMainMenuIndex},
      {game::kLevelSelectionScene, game::kLevelSelectionIndex},
      {game::kGameplayScene, game::kGameplayIndex},
      {game::kSwordSelectionScene, game::kSwordSelectionIndex},
      {game::kAreaSelectionScene, game::kAreaSelectionIndex},
      {game::kAreaLevelSelectionScene, game::kAreaLevelSelectionIndex},
      {game::kModeSelectionScene, game::kModeSelectionIndex},
      {game::kModeLevelSelectionScene, game::kModeLevelSelectionIndex},
  };
  const engine::BuildList list = MakeBuildList();
  ASSERT_EQ(list.Size(), static_cast<int>(std::size(entries)));
  for (const SceneEntry& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(list.IndexOf(e.name), e.index);
    EXPECT_EQ(list.NameAt(e.index), e.name);
  }
}

TEST(SceneNamesTest, LevelObjectNames) {
  EXPECT_EQ(EnemyPrefix(4), "Level4.Enemy");
  EXPECT_EQ(EnemyName(1, 1), "Level1.Enemy1");
  EXPECT_EQ(EnemyName(10, 12), "Level10.Enemy12");
  EXPECT_EQ(ArenaName(5), "Level5.Arena");
  EXPECT_EQ(ArenaName(10), "Level10.Arena");
}

}  // namespace
}  // namespace scenes
