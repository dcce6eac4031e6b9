// Level 10 in the live world needs more than mashing: a driver that only walks at the nearest
// enemy and presses the weak attack every frame loses it, while the bot, which blocks, rolls and
// times its blows, wins it; and the bot wins all ten levels of `demo --live`.

#include "app/level_bot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/GameManager.h"
#include "platform/Facing.h"
#include "platform/MeleeCamera.h"
#include "platform/MeleeCharacter.h"
#include "platform/MeleeController.h"
#include "platform/MeleeEnemyAI.h"
#include "platform/MoveInput.h"
#include "tests/support/data_folder.h"
#include "tests/support/live_level10.h"
#include "tests/support/run_program.h"

namespace app {
namespace {

using engine::Vec3;
using testing_support::LiveLevel10;

enum class End { Won, Died, Undecided };

// Frames until the level is won or the player dies, at most `seconds`.
template <class Act>
End PlayOut(LiveLevel10& level, Act act, double seconds) {
  engine::SceneObject* player = level.Player();
  auto* self = player ? player->Get<platform::MeleeCharacter>() : nullptr;
  if (!self) return End::Undecided;
  for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
    if (self->IsDead()) return End::Died;
    if (game::GameManager::Instance().win) return End::Won;
    act();
    level.Step(1);
  }
  return End::Undecided;
}

// A player who only mashes: straight at the nearest enemy, the weak attack every frame, never a
// block, a roll or a kick.
void Mash(LiveLevel10& level) {
  engine::SceneObject* player = level.Player();
  const platform::MeleeEnemyAI* nearest = nullptr;
  float best = 1e9f;
  for (const platform::MeleeEnemyAI* ai : platform::MeleeEnemyAI::Live()) {
    auto* c = ai->Object().Get<platform::MeleeCharacter>();
    if (!c || c->IsDead()) continue;
    float d = platform::Facing::GroundDistance(player->Position(), ai->Object().Position());
    if (d < best) {
      best = d;
      nearest = ai;
    }
  }
  if (!nearest) {
    platform::MoveInput::Set({0.0f, 0.0f});
    return;
  }
  float heading = 0.0f;
  if (auto* cam = level.Engine().FindActive("HorseControllerHandler.mainCamera")) {
    heading = cam->Get<platform::MeleeCamera>()->Yaw();
  }
  Vec3 to = nearest->Object().Position() - player->Position();
  float want = platform::Facing::YawOf(to, 0.0f) - heading;
  float r = want * 0.017453292f;
  float amount = best > 1.3f ? 1.0f : 0.15f;  // close in, then keep turning to face it
  platform::MoveInput::Set({std::sin(r) * amount, std::cos(r) * amount});
  level.Engine().Input().PressKey(platform::MeleeController::kWeakKey);
}

TEST(LevelTen, MashingTheWeakAttackLosesIt) {
  LiveLevel10 level;
  ASSERT_NE(level.Player(), nullptr);
  level.Player()->SetPosition(LiveLevel10::ChaseStand());
  End end = PlayOut(
      level, [&] { Mash(level); }, 180.0);
  EXPECT_EQ(end, End::Died);
}

TEST(LevelTen, TheBotWinsItByBlockingAndTiming) {
  LiveLevel10 level;
  ASSERT_NE(level.Player(), nullptr);
  LevelBot bot(level.Engine(), LiveLevel10::kLevel);
  EXPECT_EQ(PlayOut(
                level, [&] { bot.Act(); }, 240.0),
            End::Won);
  EXPECT_GT(bot.Parries() + bot.Rolls(), 0);
}

TEST(LiveDemo, TheBotWinsAllTenLevels) {
  testing_support::DataFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  testing_support::ProgramResult r =
      testing_support::RunProgram(SWORDPLAY_BINARY, dir.Path(), "demo --live");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("All ten levels are won."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("could not be won"), std::string::npos);
}

}  // namespace
}  // namespace app
