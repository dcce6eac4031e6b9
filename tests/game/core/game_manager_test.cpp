// The shared game state: its first values, one instance for the whole run, and the runner's view
// of it (`expect state`), which lists every field.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/runner_hooks.h"
#include "engine/engine.h"
#include "game/core/GameManager.h"

namespace game {
namespace {

// The state belongs to the running engine.
class GameManagerTest : public ::testing::Test {
 protected:
  // Optional so that a test can destroy the engine and build another midway; in_place builds the
  // first one before the test body runs.
  std::optional<engine::Engine> engine{std::in_place};
};

TEST_F(GameManagerTest, FirstAccessCreatesItWithItsInitialValues) {
  GameManager& s = GameManager::Instance();
  EXPECT_FALSE(s.gameover);
  EXPECT_FALSE(s.win);
  EXPECT_EQ(s.timeCounter, 60.0f);
  EXPECT_EQ(s.CountForRateUs, 0);
  EXPECT_TRUE(s.isVibrate);
  EXPECT_TRUE(s.isSound);
  EXPECT_TRUE(s.isMusic);
  EXPECT_EQ(s.Mode, 1);
  EXPECT_EQ(s.Area, 1);
  EXPECT_EQ(s.Enemy, 0);
  EXPECT_EQ(s.TotalTargets, 0);
  EXPECT_FALSE(s.isDrag);
  EXPECT_FALSE(s.isMount);
  EXPECT_FALSE(s.KeyCollected);
}

// The values 3 and 12.5 are written through one access and read through another, so a copy
// returned by Instance() would fail. With a new engine the state is back at 0 and 60.
TEST_F(GameManagerTest, EveryAccessReturnsTheSameObjectUntilTheEngineGoes) {
  GameManager::Instance().Enemy = 3;
  GameManager::Instance().timeCounter = 12.5f;
  EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
  EXPECT_EQ(GameManager::Instance().Enemy, 3);
  EXPECT_EQ(GameManager::Instance().timeCounter, 12.5f);
  engine.reset();
  engine.emplace();
  EXPECT_EQ(GameManager::Instance().Enemy, 0);
  EXPECT_EQ(GameManager::Instance().timeCounter, 60.0f);
}

// One row of the table: the field name the runner asks for, a change to that field, and the exact
// text expected before and after it.
struct Field {
  const char* name;
  void (*change)(GameManager&);
  const char* before;
  const char* after;
};

// GoogleTest finds this through the namespace of Field, so it must stay beside it. Failures then
// show the field name instead of raw bytes.
void PrintTo(const Field& f, std::ostream* os) { *os << f.name; }

class StateField : public GameManagerTest, public ::testing::WithParamInterface<Field> {
 protected:
  // The base class has already built the engine when this body runs.
  StateField() { app::InstallStateHooks(hooks); }
  app::RunnerHooks hooks;
};

TEST_P(StateField, TheRunnerReadsIt) {
  const Field& f = GetParam();
  // The hook is read on both sides of the change, so it must look at the live state and not at
  // values taken when it was installed.
  EXPECT_EQ(hooks.state(f.name), std::optional<std::string>(f.before));
  f.change(GameManager::Instance());
  EXPECT_EQ(hooks.state(f.name), std::optional<std::string>(f.after));
}

// Each row needs a change that alters the text, or the second check proves nothing. The float
// 59.9f is not exactly 59.9, so "59.9" also checks that the runner prints it in short form. Names
// become test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    GameManager, StateField,
    ::testing::Values(
        Field{"gameover", [](GameManager& s) { s.gameover = true; }, "false", "true"},
        Field{"win", [](GameManager& s) { s.win = true; }, "false", "true"},
        Field{"timeCounter", [](GameManager& s) { s.timeCounter = 59.9f; }, "60", "59.9"},
        Field{"CountForRateUs", [](GameManager& s) { s.CountForRateUs = 2; }, "0", "2"},
        Field{"isVibrate", [](GameManager& s) { s.isVibrate = false; }, "true", "false"},
        Field{"isSound", [](GameManager& s) { s.isSound = false; }, "true", "false"},
        Field{"isMusic", [](GameManager& s) { s.isMusic = false; }, "true", "false"},
        Field{"Mode", [](GameManager& s) { s.Mode = 3; }, "1", "3"},
        Field{"Area", [](GameManager& s) { s.Area = 2; }, "1", "2"},
        Field{"Enemy", [](GameManager& s) { s.Enemy = 5; }, "0", "5"},
        Field{"TotalTargets", [](GameManager& s) { s.TotalTargets = 8; }, "0", "8"},
        Field{"isDrag", [](GameManager& s) { s.isDrag = true; }, "false", "true"},
        Field{"isMount", [](GameManager& s) { s.isMount = true; }, "false", "true"},
        Field{"KeyCollected", [](GameManager& s) { s.KeyCollected = true; }, "false", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names match exactly, including case: "Enemy" is a field but "enemy" is not. An unknown name
// gives nullopt, which differs from an empty text.
TEST_F(GameManagerTest, TheRunnerKnowsNoOtherField) {
  app::RunnerHooks hooks;
  app::InstallStateHooks(hooks);
  EXPECT_EQ(hooks.state("instance"), std::nullopt);
  EXPECT_EQ(hooks.state("enemy"), std::nullopt);
  EXPECT_EQ(hooks.state(""), std::nullopt);
}

}  // namespace
}  // namespace game
