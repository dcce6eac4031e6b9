// The win condition in the real gameplay scene: when it starts, what it ignores, what a counted
// kill earns.

#include <limits>
#include <string>

#include "game/core/GameplayNames.h"
#include "game/core/_PlayerPrefs.h"
#include "game/gameplay/LevelCompletion.h"
#include "platform/MeleeCharacter.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace game::testing {
namespace {

class LevelCompletionTest : public GameplaySceneTest {
 protected:
  LevelCompletion& Completion() { return Get<LevelCompletion>("LevelCompletion"); }
  void Kill(const std::string& enemy) { Get<platform::MeleeCharacter>(enemy).Kill(); }
};

TEST_F(LevelCompletionTest, TargetComesFromTheLevelTable) {
  Play(9);
  EXPECT_EQ(State().TotalTargets, 6);
  const int targets[] = {3, 3, 4, 4, 5, 4, 5, 6, 6, 8};
  ASSERT_EQ(Completion().levelsTarget.size(), static_cast<size_t>(kLevelCount));
  for (int level = 1; level <= kLevelCount; ++level) {
    EXPECT_EQ(Completion().levelsTarget[static_cast<size_t>(level - 1)], targets[level - 1]);
  }
}

TEST_F(LevelCompletionTest, NoWinWhileTheLevelIsLost) {
  Play(3);
  State().gameover = true;
  State().Enemy = 4;
  Seconds(3);
  EXPECT_FALSE(State().win);
  // A continue clears the flag: the next frame starts the win.
  State().gameover = false;
  Frames(1);
  EXPECT_TRUE(State().win);
  Seconds(2.5);
  EXPECT_TRUE(Active("GamePlayScript.popups[3]"));
}

// Levels past the checked range, and levels the target table does not cover (whose target would
// otherwise stay at the cleared 0 and count as met on the first frame), are never won here.
class UndecidedLevelTest : public LevelCompletionTest, public ::testing::WithParamInterface<int> {};

TEST_P(UndecidedLevelTest, NeverWins) {
  Play(GetParam());
  EXPECT_EQ(State().TotalTargets, 0);
  // The scene-data fault is told through the engine's log, once, when the level starts.
  EXPECT_TRUE(TraceHas(0, "log level completion: no target for level " +
                              std::to_string(GetParam()) + "; it cannot be won"));
  Seconds(3);
  State().Enemy = 100;
  Seconds(3);
  EXPECT_FALSE(State().win);
  EXPECT_FALSE(Active("GamePlayScript.popups[3]"));
  EXPECT_FALSE(Active("GamePlayScript.popups[4]"));
}

INSTANTIATE_TEST_SUITE_P(Levels, UndecidedLevelTest, ::testing::Values(0, 11, 13, 14),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

TEST_F(LevelCompletionTest, ALevelWithATargetLogsNothing) {
  Play(3);
  for (const std::string& line : TraceSince(0)) EXPECT_NE(line.rfind("log ", 0), 0u) << line;
}

TEST_F(LevelCompletionTest, LevelSixHandsTheWinToItsCutScene) {
  Play(6);
  State().Enemy = 4;
  Frames(1);
  // The cut-scene decides when the level is won; the plain win routine never starts.
  EXPECT_FALSE(Active("GamePlayScript.popups[3]"));
  Seconds(2.6);
  EXPECT_FALSE(Active("GamePlayScript.popups[3]"));
}

TEST_F(LevelCompletionTest, CountedKillsAddCoinsEvenAfterTheWin) {
  Play(2);
  for (int k = 1; k <= 3; ++k) Kill("Level2.Enemy" + std::to_string(k));
  EXPECT_EQ(_PlayerPrefs::GetCoins(), 90);
  Completion().EnemyCounter(nullptr);
  EXPECT_EQ(_PlayerPrefs::GetCoins(), 120);
  EXPECT_EQ(State().Enemy, 4);
}

TEST_F(LevelCompletionTest, CoinsSaturateAtTheIntegerLimit) {
  Play(2);
  _PlayerPrefs::SetCoins(std::numeric_limits<int>::max() - 10);
  Kill("Level2.Enemy1");
  EXPECT_EQ(_PlayerPrefs::GetCoins(), std::numeric_limits<int>::max());
}

// Both counters share the saturating tally.
TEST_F(LevelCompletionTest, TheDefeatTallyStopsAtTheIntegerLimit) {
  Play(2);
  State().Enemy = std::numeric_limits<int>::max();
  Completion().SimpleEnemyCounter();
  EXPECT_EQ(State().Enemy, std::numeric_limits<int>::max());
  Kill("Level2.Enemy1");
  EXPECT_EQ(State().Enemy, std::numeric_limits<int>::max());
}

TEST_F(LevelCompletionTest, TrainingKillsEarnNothingAndPlayNoSound) {
  Play(1);
  size_t mark = Mark();
  Completion().SimpleEnemyCounter();
  EXPECT_EQ(State().Enemy, 1);
  EXPECT_EQ(_PlayerPrefs::GetCoins(), 0);
  EXPECT_EQ(TraceSince(mark), (std::vector<std::string>{"haptic medium"}));
}

TEST_F(LevelCompletionTest, NoHapticWhileVibrationIsOff) {
  Play(3);
  State().isVibrate = false;
  size_t mark = Mark();
  Kill("Level3.Enemy1");
  EXPECT_FALSE(TraceHas(mark, "haptic medium"));
}

}  // namespace
}  // namespace game::testing
