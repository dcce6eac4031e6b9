// The move input that the move pad, the W A S D keys and `move X Y` share.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/LiveWorld.h"
#include "platform/MoveInput.h"
#include "tests/engine/engine_fixture.h"

namespace platform::testing {
namespace {

// Checks the shared move vector from both ends: a table writes it with Set and reads it back with
// Get, and the key tests hold keys for a frame and read Current, which combines the keys with the
// set vector. The vector and the live flag are static state that outlives a test, so both fixtures
// call LiveWorld::Reset in TearDown.
struct SetCase {
  const char* name;
  engine::Vec2 given;
  engine::Vec2 kept;
};

void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// Set() needs an engine: the input it keeps is the engine's.
class MoveInputSet : public ::testing::TestWithParam<SetCase> {
 protected:
  engine::Engine engine;
};

TEST_P(MoveInputSet, KeepsEachComponentWithinOneAndDropsWhatIsNoNumber) {
  const SetCase& c = GetParam();
  MoveInput::Set(c.given);
  // NaN compares unequal to everything, so a NaN that got through Set would fail here.
  EXPECT_FLOAT_EQ(MoveInput::Get().x, c.kept.x);
  EXPECT_FLOAT_EQ(MoveInput::Get().y, c.kept.y);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Components are limited one by one, not scaled together: {3, -7} becomes {1, -1}. An infinite
// component becomes 0, not the nearest limit.
INSTANTIATE_TEST_SUITE_P(Values, MoveInputSet,
                         ::testing::Values(SetCase{"Forward", {0, 1}, {0, 1}},
                                           SetCase{"Half", {-0.5f, 0.25f}, {-0.5f, 0.25f}},
                                           SetCase{"TooFar", {3, -7}, {1, -1}},
                                           SetCase{"NotANumber", {kNaN, 0.5f}, {0, 0.5f}},
                                           SetCase{"Infinite", {kInf, -kInf}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class MoveInputKeys : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    StartWith([](engine::Scene&) {});
  }
};

TEST_F(MoveInputKeys, HeldKeysAddTheirDirectionsAndTheLengthStaysOne) {
  engine.Input().HoldKey("W");
  engine.Input().HoldKey("A");
  Frames(1);
  engine::Vec2 move = MoveInput::Current();
  // W gives (0, 1) and A gives (-1, 0). Their sum (-1, 1) has length 1.414 and is scaled back to
  // about (-0.707, 0.707).
  EXPECT_NEAR(move.x, -std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(move.y, std::sqrt(0.5f), 1e-5f);
  engine.Input().ReleaseKey("A");
  engine.Input().HoldKey("S");
  Frames(1);
  EXPECT_FLOAT_EQ(MoveInput::Current().y, 0.0f);  // forward and back cancel out
  // W and S are still held and cancel out, so the x read next comes from the set vector alone.
  MoveInput::Set({0.5f, 0});
  EXPECT_FLOAT_EQ(MoveInput::Current().x, 0.5f);
}

// The switch and the move input belong to the engine: a later engine starts scripted, at rest.
TEST(MoveInputLifetime, ANewEngineIsScriptedAndAtRest) {
  {
    engine::Engine first;
    LiveWorld::SetEnabled(true);
    MoveInput::Set({1, 1});
    ASSERT_TRUE(LiveWorld::Enabled());
    ASSERT_FLOAT_EQ(MoveInput::Get().x, 1.0f);
  }
  EXPECT_FALSE(LiveWorld::Enabled());
  engine::Engine second;
  EXPECT_FALSE(LiveWorld::Enabled());
  EXPECT_FLOAT_EQ(MoveInput::Get().x, 0.0f);
  EXPECT_FLOAT_EQ(MoveInput::Get().y, 0.0f);
}

}  // namespace
}  // namespace platform::testing
