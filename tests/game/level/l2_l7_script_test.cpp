// Level 2's lock reveals its controls once, in level 2 only; level 7's gate is fully open 1.5 s
// after the level starts.

#include "game/level/L2Script.h"
#include "game/level/L7Script.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

// Checks two small level scripts, one that acts when called and one that runs by itself on time.
// The level 2 tests call Locked and look at the hint and the control layers, with the
// "levelConditions" preference deciding which level counts as played. The level 7 fixture loads
// its scene in SetUp, so the gate's clock is ready when the test body begins, and the test only
// steps frames and reads the doors' angles.
class L2ScriptTest : public LevelTest {
 protected:
  void LoadLevel(int level) {
    Load(level, [this](engine::Scene& s) {
      script = &s.Create("L2Script").Add<L2Script>();
      hint = &s.Create("L2Script.tag");
      script->tag = engine::Ref<SceneObject>(*hint);
    });
    HideControls();
  }
  L2Script* script = nullptr;
  SceneObject* hint = nullptr;
};

TEST_F(L2ScriptTest, TheFirstLockInLevelTwoHidesTheHintAndRevealsItsControls) {
  LoadLevel(2);
  EXPECT_EQ(L2Script::Static.get(), script);
  script->Locked();
  EXPECT_FALSE(Active(hint));
  EXPECT_TRUE(ControlsActive({2, 3, 4, 6, 7}));
  for (int untouched : {0, 1, 5, 8, 9}) EXPECT_FALSE(Active(controls[untouched])) << untouched;

  // The effects of the first call are undone by hand, so a second call that acted again would be
  // seen.
  hint->Show();
  controls[2]->Hide();
  script->Locked();
  EXPECT_TRUE(Active(hint));
  EXPECT_FALSE(Active(controls[2]));
}

TEST_F(L2ScriptTest, ALockInAnotherLevelDoesNothing) {
  LoadLevel(3);
  script->Locked();
  EXPECT_TRUE(Active(hint));
  EXPECT_FALSE(Active(controls[2]));
  engine.Prefs().SetInt("levelConditions", 2);
  script->Locked();  // the lock was not used up
  EXPECT_FALSE(Active(hint));
}

class L7ScriptTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Load(7, [this](engine::Scene& s) {
      script = &s.Create("L7Script").Add<L7Script>();
      door1 = &s.Create("L7Script.door1");
      door2 = &s.Create("L7Script.door2");
      script->door1 = engine::Ref<SceneObject>(*door1);
      script->door2 = engine::Ref<SceneObject>(*door2);
    });
  }
  L7Script* script = nullptr;
  SceneObject* door1 = nullptr;
  SceneObject* door2 = nullptr;
};

TEST_F(L7ScriptTest, TheGateSwingsAfterHalfASecondAndIsOpenAtOneAndAHalf) {
  EXPECT_EQ(L7Script::Static.get(), script);
  Seconds(0.5);
  EXPECT_TRUE(EulerAbout(door1->LocalEuler(), Vec3(0, 0, 0)));
  Seconds(0.5);
  // At 1.0 s the swing that began at 0.5 s is half done, so the doors stand at 50 of their 100
  // degrees, turned opposite ways.
  EXPECT_TRUE(EulerAbout(door1->LocalEuler(), Vec3(0, 50, 0)));
  EXPECT_TRUE(EulerAbout(door2->LocalEuler(), Vec3(0, -50, 0)));
  Seconds(0.5);
  EXPECT_TRUE(EulerAbout(door1->LocalEuler(), Vec3(0, 100, 0)));
  EXPECT_TRUE(EulerAbout(door2->LocalEuler(), Vec3(0, -100, 0)));
}

}  // namespace
}  // namespace game::testing
