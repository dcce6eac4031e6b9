// The haptics stand-in writes what it plays to the trace.

#include "platform/Haptics.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace platform {
namespace {

TEST(Haptics, TraceMediumImpactAndTheFailurePattern) {
  engine::Engine engine;
  Haptics::Medium();
  Haptics::Failure();
  const auto& lines = engine.Log().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text(), "haptic medium");
  EXPECT_EQ(lines[1].Text(), "haptic failure");
}

}  // namespace
}  // namespace platform
