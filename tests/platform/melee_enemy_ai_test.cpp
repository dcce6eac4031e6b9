// The enemy AI's standard melee attack and which enemies it asks to sound it.

#include <string>
#include <vector>

#include "tests/platform/melee_fixture.h"

namespace platform::testing {
namespace {

// Launches one attack for each row of a table of drivers and tags, then reads the fixture's log to
// see whether the attack-sound listener ran. With the MainMelee driver only the Enemy row sounds,
// while with SimpleAnimator both Enemy and Boss do and Player does not. A separate test kills the
// enemy first and expects neither an attack nor a sound.
struct TagCase {
  const char* name;
  MeleeEnemyAI::Driver driver;
  const char* tag;
  bool sounds;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TagCase.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class AttackSound : public MeleeTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(AttackSound, FollowsTheDriversTagRule) {
  const TagCase& c = GetParam();
  ai->driver = c.driver;
  ai->Object().SetTag(c.tag);
  ai->onAttackSound.push_back(Note("sound"));
  ai->LaunchAttack();
  // The attack counts in the silent rows too, so an empty log there means a muted attack and not a
  // missing one.
  EXPECT_EQ(ai->Attacks(), 1);
  EXPECT_EQ(log.size(), c.sounds ? 1u : 0u);
}

using D = MeleeEnemyAI::Driver;
INSTANTIATE_TEST_SUITE_P(
    Tags, AttackSound,
    ::testing::Values(TagCase{"MainEnemy", D::MainMelee, "Enemy", true},
                      TagCase{"MainBoss", D::MainMelee, "Boss", false},
                      TagCase{"MainUntagged", D::MainMelee, "", false},
                      TagCase{"SimpleEnemy", D::SimpleAnimator, "Enemy", true},
                      TagCase{"SimpleBoss", D::SimpleAnimator, "Boss", true},
                      TagCase{"SimplePlayer", D::SimpleAnimator, "Player", false}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST_F(MeleeTest, ADefeatedEnemyDoesNotAttack) {
  ai->onAttackSound.push_back(Note("sound"));
  enemy->Kill();
  ai->CallOperation("LaunchAttack");
  EXPECT_EQ(ai->Attacks(), 0);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace platform::testing
