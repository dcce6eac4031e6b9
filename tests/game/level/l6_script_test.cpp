// Level 6: the key placed once, in the first frame with two kills; the key taken only by the
// player's body; the key gate in the first frame after; the cut-scene's timeline.

#include "engine/physics.h"
#include "engine/ui.h"
#include "game/core/GameplayNames.h"
#include "game/level/KeyGraber.h"
#include "game/level/L6Script.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

// The tests set the kill tally or the key flag by hand where they need no real fight or pickup,
// then step frames to see how L6Script reacts. The player starts well away from the key's place,
// so the key is not taken the moment it appears.
class L6ScriptTest : public LevelTest {
 protected:
  void LoadLevel(int level) {
    // The template itself does not count as a key in the scene: Keys() is still 0 until the script
    // places a copy.
    key = engine.CreateTemplate(game::kKeyObjectName);
    key->Add<engine::Collider>().size = Vec3(0.5f);
    key->Add<KeyGraber>();
    Load(level, [this](engine::Scene& s) {
      SceneObject& content = s.Create("Level6");
      content.SetPosition(Vec3(100, 0, 0));  // the marker's local coordinates are used as world
      script = &s.Create("L6Script", &content).Add<L6Script>();
      script->key = key;
      SceneObject& pos = s.Create("L6Script.keyPos", &content);
      pos.SetLocalPosition(Vec3(5, 0, 5));
      // The marker is turned by 45 degrees on purpose: the placed key is expected unturned, so
      // taking over the marker's rotation would show up.
      pos.SetLocalEuler(Vec3(0, 45, 0));
      script->keyPos = engine::Ref<SceneObject>(pos);
      for (int i = 0; i < 4; ++i) {
        doors[i] = &s.Create("L6Script.door" + std::to_string(i + 1), &content);
      }
      script->door1 = engine::Ref<SceneObject>(*doors[0]);
      script->door2 = engine::Ref<SceneObject>(*doors[1]);
      script->door3 = engine::Ref<SceneObject>(*doors[2]);
      script->door4 = engine::Ref<SceneObject>(*doors[3]);
      cutScene = &s.Create("L6Script.cutScene", &content);
      // Starts hidden with the camera as its child, so showing the cut-scene object brings the
      // camera along.
      cutScene->Hide();
      camera = &s.Create("L6Script.cutSceneCamera", cutScene);
      camera->SetLocalPosition(Vec3(300, 20, 150));
      script->cutScene = engine::Ref<SceneObject>(*cutScene);
      script->cutSceneCamera = engine::Ref<SceneObject>(*camera);
      SceneObject& p = s.Create("Player");
      p.SetTag("Player");
      p.SetPosition(Vec3(-20, 0, 0));
      p.Add<engine::Collider>();
      p.Add<engine::RigidBody>();
      player = &p;
    });
  }
  int Keys() const { return engine.Count(game::kKeyObjectName); }

  std::shared_ptr<SceneObject> key;
  L6Script* script = nullptr;
  SceneObject* doors[4] = {};
  SceneObject* cutScene = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* player = nullptr;
};

// One kill for five frames places nothing, the second places a key in the very next frame, and a
// third adds no other. With the parent at x = 100, a key at x = 5 rather than 105 shows that the
// marker's local position was used.
TEST_F(L6ScriptTest, TheKeyIsPlacedInTheFirstFrameWithTwoKillsAndOnlyOnce) {
  LoadLevel(6);
  EXPECT_EQ(L6Script::Static.get(), script);
  GameManager::Instance().Enemy = 1;
  Frames(5);
  EXPECT_EQ(Keys(), 0);
  GameManager::Instance().Enemy = 2;
  Frames(1);
  ASSERT_EQ(Keys(), 1);
  SceneObject* copy = engine.Find(game::kKeyObjectName);
  EXPECT_EQ(copy->Position(), Vec3(5, 0, 5));
  EXPECT_TRUE(EulerAbout(copy->Euler(), Vec3(0, 0, 0)));
  GameManager::Instance().Enemy = 3;
  Frames(5);
  EXPECT_EQ(Keys(), 1);
}

// The scene still holds the script and its key, so their presence is not enough to place one; the
// stored level counts too. The key gate, in contrast, also opens in level 3.
TEST_F(L6ScriptTest, NoKeyOutsideLevelSix) {
  LoadLevel(5);
  GameManager::Instance().Enemy = 4;
  Frames(2);
  EXPECT_EQ(Keys(), 0);
}

TEST_F(L6ScriptTest, OnlyThePlayersBodyTakesTheKeyAndTheGateOpensInTheNextFrame) {
  LoadLevel(6);
  GameManager::Instance().Enemy = 2;
  Frames(1);
  SceneObject* copy = engine.Find(game::kKeyObjectName);
  ASSERT_NE(copy, nullptr);
  // Has a collider and a rigid body like the player but not the Player tag, so resting on the key
  // for three frames must not take it.
  SceneObject& stranger = engine.CreateObject("Crate");
  stranger.Add<engine::Collider>();
  stranger.Add<engine::RigidBody>();
  stranger.SetPosition(copy->Position());
  Frames(3);
  EXPECT_EQ(Keys(), 1);
  EXPECT_FALSE(GameManager::Instance().KeyCollected);

  Seconds(10);  // long after the key was placed
  player->SetPosition(copy->Position());
  // The contact frame both sets the flag and removes the copy, so the pointer to it must not be
  // used from here on.
  Frames(1);
  EXPECT_TRUE(GameManager::Instance().KeyCollected);
  EXPECT_EQ(Keys(), 0);
  // These 90 frames include the one in which the gate starts to swing. Doors 1 and 2 turn in
  // opposite directions, while door 3 belongs to the final gate and stays shut.
  Seconds(1.5);
  EXPECT_TRUE(EulerAbout(doors[0]->LocalEuler(), Vec3(0, 100, 0)));
  EXPECT_TRUE(EulerAbout(doors[1]->LocalEuler(), Vec3(0, -100, 0)));
  EXPECT_TRUE(EulerAbout(doors[2]->LocalEuler(), Vec3(0, 0, 0)));
}

// No key is ever placed here: the flag alone, set by hand, opens the gate, whatever the level.
TEST_F(L6ScriptTest, TheKeyGateOpensWhoeverTookTheKey) {
  LoadLevel(3);
  GameManager::Instance().KeyCollected = true;
  Frames(1);  // the gate is set swinging in this frame
  Seconds(1.5);
  EXPECT_TRUE(EulerAbout(doors[0]->LocalEuler(), Vec3(0, 100, 0)));
}

TEST_F(L6ScriptTest, TheCutSceneHidesTheInterfaceMovesTheCameraAndOpensTheFinalGate) {
  LoadLevel(6);
  gameplay->map->Show();
  script->StartCutScene();
  // The level counts as won as soon as the cut-scene starts, 9.5 s before time stops. This and the
  // interface changes are checked before a frame has run.
  EXPECT_TRUE(GameManager::Instance().win);
  EXPECT_TRUE(Active(gameplay->zeroAlpha.get()));
  EXPECT_FALSE(Active(gameplay->map.get()));
  EXPECT_FALSE(gameplay->canvas->Enabled());

  // Stops one frame short, at 89 of 90, so that the next single frame pins the switch to exactly
  // 1.5 s. The 9.5 s mark is approached likewise, with 569 frames and then one.
  Seconds(1.5 - 1.0 / 60.0);
  EXPECT_FALSE(Active(cutScene));
  Frames(1);
  EXPECT_TRUE(Active(cutScene));
  Seconds(1.5);  // 3.0: the camera sets off
  EXPECT_EQ(camera->LocalPosition(), Vec3(300, 20, 150));
  // The move takes the 3 s from 3.0 to 6.0 and ends at local coordinates, hence LocalPosition. At
  // its end the final gate has not begun to turn visibly.
  Seconds(3.0);  // 6.0: there
  EXPECT_NEAR(camera->LocalPosition().x, 328.3f, 1e-3f);
  EXPECT_NEAR(camera->LocalPosition().y, 8.34f, 1e-3f);
  EXPECT_NEAR(camera->LocalPosition().z, 186.05f, 1e-3f);
  EXPECT_TRUE(EulerAbout(doors[3]->LocalEuler(), Vec3(0, 0, 0)));
  Seconds(1.5);  // 7.5: the final gate is open
  EXPECT_TRUE(EulerAbout(doors[3]->LocalEuler(), Vec3(0, 100, 0)));
  EXPECT_TRUE(EulerAbout(doors[2]->LocalEuler(), Vec3(0, -100, 0)));
  // The key flag was never set, so the key gate has to stay shut while doors 3 and 4 open.
  EXPECT_TRUE(EulerAbout(doors[0]->LocalEuler(), Vec3(0, 0, 0)));
  Seconds(2.0 - 1.0 / 60.0);
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  Frames(1);  // 9.5: the gameplay controller's win stops the time
  EXPECT_EQ(engine::Time::Scale(), 0.0);
  EXPECT_TRUE(gameplay->canvas->Enabled());
}

}  // namespace
}  // namespace game::testing
