// An enemy's attack sound: a fifth of a second after the swing, never over a sound still playing.

#include <string>
#include <vector>

#include "engine/audio.h"
#include "game/audio/EnemySoundHandler.h"
#include "tests/engine/engine_fixture.h"

namespace game {
namespace {

// The pointers are filled in while the scene is built, so they can be used only after SetUp.
class EnemySoundTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([this](engine::Scene& s) {
      engine::SceneObject& enemy = s.Create("Level3.Enemy1");
      source = &enemy.Add<engine::AudioSource>();
      handler = &enemy.Add<EnemySoundHandler>();
      handler->clips = {engine::MakeClip("EnemySoundHandler.clips[0]")};
    });
    Frames(1);
  }
  int Plays(size_t from) {
    int n = 0;
    for (const std::string& line : TraceSince(from)) {
      // Compares the whole trace line, so another source or clip is not counted.
      if (line == "audio.play Level3.Enemy1 EnemySoundHandler.clips[0]") ++n;
    }
    return n;
  }
  size_t Mark() { return engine.Log().Lines().size(); }
  engine::AudioSource* source = nullptr;
  EnemySoundHandler* handler = nullptr;
};

// 0.2 s at 60 frames a second is 12 frames: silent after 11, played on the twelfth.
TEST_F(EnemySoundTest, PlaysAFifthOfASecondAfterTheAttack) {
  size_t mark = Mark();
  handler->PlayAttack();
  Frames(11);
  EXPECT_EQ(Plays(mark), 0);
  Frames(1);
  EXPECT_EQ(Plays(mark), 1);
}

TEST_F(EnemySoundTest, AnAttackDuringTheSoundIsSilent) {
  size_t mark = Mark();
  handler->PlayAttack();
  Frames(15);
  handler->PlayAttack();
  Frames(30);
  EXPECT_EQ(Plays(mark), 1);
}

// The attacks fall due at frames 12 and 15, so the second starts while the first is sounding.
// Whether a sound is playing matters when the attack is made, not when the delay ends; the test
// above attacks at frame 15, after the start, and gets nothing.
TEST_F(EnemySoundTest, TwoQuickAttacksBothStartTheSound) {
  size_t mark = Mark();
  handler->PlayAttack();
  Frames(3);
  handler->PlayAttack();
  Frames(20);
  EXPECT_EQ(Plays(mark), 2);
}

TEST_F(EnemySoundTest, APauseHoldsThePendingSound) {
  size_t mark = Mark();
  handler->PlayAttack();
  engine::Time::SetScale(0);
  Frames(60);
  EXPECT_EQ(Plays(mark), 0);
  engine::Time::SetScale(1);
  // The delay counts scaled time, so the 60 paused frames use up none of it; 13 frames cover the
  // full 12 with one to spare.
  Frames(13);
  EXPECT_EQ(Plays(mark), 1);
}

}  // namespace
}  // namespace game
