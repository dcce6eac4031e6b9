// What the scene data says the world looks like: every drawn thing of a level carries a look of
// the right kind, the opponents by level with the bosses bigger and better armoured, the ground by
// material, the sword selection's sword and banners; the looks are data only (no behaviour).

#include <gtest/gtest.h>

#include <string>

#include "engine/model_look.h"
#include "engine/physics.h"
#include "game/core/GameManager.h"
#include "game/core/GameplayNames.h"
#include "scenes/level_names.h"
#include "scenes/scenes.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace {

using engine::ModelKind;
using engine::ModelLook;
using engine::SceneObject;
using engine::Surface;

// Each test plays one or more levels and compares the ModelLook data of named objects with what
// that level should show: kind, size, armour, palette. LookOf does the lookup for the gameplay
// levels, and nothing is rendered, so the checks cover the scene data alone. The sword selection
// scene is started from the build list by a second fixture, which finds its objects directly.
class LooksTest : public game::testing::GameplaySceneTest {
 protected:
  const ModelLook& LookOf(const std::string& name) {
    SceneObject* o = engine.Find(name);
    // A missing object and an object without a look throw different messages, so a failure tells a
    // wrong name from a missing component. The returned reference points into the component
    // itself, so read it before playing another level.
    if (!o) throw std::runtime_error("no object " + name);
    const ModelLook* look = o->Get<ModelLook>();
    if (!look) throw std::runtime_error("no look on " + name);
    return *look;
  }
};

TEST_F(LooksTest, ThePlayerHisSwordAndTheHorse) {
  Play(2);
  EXPECT_EQ(LookOf(game::kPlayerObjectName).kind, ModelKind::Humanoid);
  EXPECT_FALSE(LookOf(game::kPlayerObjectName).holdsSword);  // the sword is an object of its own
  EXPECT_EQ(LookOf("Game_Controller.sword").kind, ModelKind::Sword);
  EXPECT_EQ(LookOf("Game_Controller.horse").kind, ModelKind::Horse);
}

TEST_F(LooksTest, OpponentsArmTheirOwnSwordsAndTheBossesStandTallerInHeavierArmour) {
  struct Case {
    int level, enemies, boss;  // boss: the number of the bigger one, 0 for none
  } cases[] = {{1, 3, 0}, {3, 4, 0}, {5, 5, 5}, {8, 6, 0}, {10, 8, 8}};
  for (const Case& c : cases) {
    Play(c.level);
    float usual = 0;
    for (int k = 1; k <= c.enemies; ++k) {
      const ModelLook& look = LookOf(scenes::EnemyName(c.level, k));
      EXPECT_EQ(look.kind, ModelKind::Humanoid);
      EXPECT_TRUE(look.holdsSword);
      // Keeps the height of the last ordinary enemy: number 4 in level 5, number 7 in level 10.
      // The boss is measured against that one, not against an average or the tallest.
      if (k != c.boss) usual = look.size.y;
    }
    if (c.boss) {
      const ModelLook& boss = LookOf(scenes::EnemyName(c.level, c.boss));
      // The margin means that a boss only slightly taller than the rest does not pass; the
      // difference has to exceed 0.3.
      EXPECT_GT(boss.size.y, usual + 0.3f) << "level " << c.level;
      EXPECT_EQ(boss.armour, 2) << "level " << c.level;
    }
  }
  Play(2);
  // Copied out as a float, so the comparison does not rely on a look of level 2 surviving the
  // switch to level 9.
  const float two = LookOf(scenes::EnemyName(2, 1)).palette.primary.r;
  Play(9);
  // Only the red channel is compared, so the two bands' primary colours must differ in red; a
  // difference in green or blue alone would fail here.
  EXPECT_NE(LookOf(scenes::EnemyName(9, 1)).palette.primary.r, two);  // another band
  EXPECT_GT(LookOf(scenes::EnemyName(9, 1)).armour, 0);
}

TEST_F(LooksTest, TheGroundIsGrassAtTheStartADirtPathAndAStoneArenaFloorFillingItsBox) {
  Play(4);
  struct Case {
    const char* slab;
    Surface material;
  } cases[] = {{"Start", Surface::Grass}, {"Path", Surface::Dirt}, {"ArenaFloor", Surface::Stone}};
  for (const Case& c : cases) {
    const std::string name = std::string("Level4.Ground.") + c.slab;
    const ModelLook& look = LookOf(name);
    EXPECT_EQ(look.kind, ModelKind::Ground) << name;
    EXPECT_EQ(look.palette.material, c.material) << name;
    // Exact equality ties the drawn slab to the one that collides. If either size is changed
    // alone, the visible edge of the ground and the solid one no longer agree.
    EXPECT_EQ(look.size, engine.Find(name)->Get<engine::Collider>()->size) << name;
  }
  EXPECT_EQ(LookOf("Level4.ArenaWall.Far").kind, ModelKind::Wall);
}

TEST_F(LooksTest, TheLevelsPropsHaveTheirKinds) {
  Play(1);
  EXPECT_EQ(LookOf("Level1.TrainingPost").kind, ModelKind::TrainingPost);
  Play(3);
  EXPECT_EQ(LookOf("Level3.Windmill").kind, ModelKind::Windmill);
  // The sails are an object of their own with their own look, separate from the mill's.
  EXPECT_EQ(LookOf("Level3.Windmill.Sails").kind, ModelKind::Sails);
  Play(5);
  EXPECT_EQ(LookOf("Level5.Hawk").kind, ModelKind::Hawk);
  Play(6);
  // Door names count from 1, so this covers L6Script.door1 to L6Script.door4.
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(LookOf("L6Script.door" + std::to_string(d)).kind, ModelKind::Gate);
  }
  Play(7);
  EXPECT_EQ(LookOf("L7Script.door1").kind, ModelKind::Gate);
}

class SwordSelectionLooksTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine.SetBuildList(scenes::MakeBuildList());
    engine.Start(engine.GetBuildList().IndexOf("1_SwordSelection"));
    Frames(1);
  }
};

TEST_F(SwordSelectionLooksTest, TheSwordOnShowAndTheBanners) {
  SceneObject* sword = engine.Find("SwordDisplay");
  ASSERT_NE(sword, nullptr);
  ASSERT_NE(sword->Get<ModelLook>(), nullptr);
  EXPECT_EQ(sword->Get<ModelLook>()->kind, ModelKind::Sword);
  for (const char* name : {"FlagSymbolEditor.flags[0]", "CreateNewMaterial.MyFlags[0]",
                           "CreateNewMaterial.MyFlags[1]"}) {
    SceneObject* flag = engine.Find(name);
    // The assertions stop the test before a null pointer is dereferenced, so after one missing
    // banner the remaining names are not checked.
    ASSERT_NE(flag, nullptr) << name;
    ASSERT_NE(flag->Get<ModelLook>(), nullptr) << name;
    EXPECT_EQ(flag->Get<ModelLook>()->kind, ModelKind::Banner) << name;
  }
}

}  // namespace
