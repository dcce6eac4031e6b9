// What each mode of the world runs, read from the one table that decides it.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/LiveWorld.h"

namespace platform {
namespace {

struct ModeCase {
  const char* name;
  LiveWorld::Mode mode;
  // One flag is enough because both modes turn all six switches the same way; a mode that ran only
  // some would need a flag per switch.
  bool runs;  // every stand-in's switch
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class WorldMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(WorldMode, EachStandInRunsExactlyWhereItsModeSaysSo) {
  engine::Engine engine;
  LiveWorld::Set(GetParam().mode);
  const WorldRuns& runs = LiveWorld::Runs();
  const bool expected = GetParam().runs;
  EXPECT_EQ(runs.playerActs, expected);
  EXPECT_EQ(runs.enemiesFight, expected);
  EXPECT_EQ(runs.hitStop, expected);
  EXPECT_EQ(runs.cameraFollows, expected);
  EXPECT_EQ(runs.horseCarries, expected);
  EXPECT_EQ(runs.moveInput, expected);
  EXPECT_EQ(LiveWorld::Current(), GetParam().mode);
}

// The name becomes the test's suffix, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Modes, WorldMode,
                         ::testing::Values(ModeCase{"Scripted", LiveWorld::Mode::Scripted, false},
                                           ModeCase{"Live", LiveWorld::Mode::Live, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldModeLifetime, WithoutAnEngineNothingRuns) {
  {
    // The inner scope destroys the engine before the last checks.
    engine::Engine engine;
    LiveWorld::Set(LiveWorld::Mode::Live);
    // Proves Live took hold, so the false values below come from the engine's end.
    ASSERT_TRUE(LiveWorld::Runs().playerActs);
  }
  EXPECT_EQ(LiveWorld::Current(), LiveWorld::Mode::Scripted);
  EXPECT_FALSE(LiveWorld::Runs().playerActs);
  EXPECT_FALSE(LiveWorld::Runs().enemiesFight);
}

}  // namespace
}  // namespace platform
