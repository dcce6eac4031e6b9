// Health, damage, death and the hit-taken notification of a melee character.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/melee_fixture.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

// Counts defeats with the defeated object, as the scene data binds an enemy's death.
class DeathCounter : public engine::Behaviour {
 public:
  // One entry per call in call order, with "none" standing for a null object.
  std::vector<std::string> counted;
  // Publishing the method by name is what lets Listener::Bound reach it through the string
  // "Count".
  void Publish(engine::Operations& ops) override { ops.Add("Count", &DeathCounter::Count); }
  void Count(engine::SceneObject* obj) { counted.push_back(obj ? obj->Name() : "none"); }
  std::shared_ptr<engine::Component> Clone() const override { return engine::CloneAs(*this); }
};

// Logs the player's hits and deaths in one list, so their order can be compared. The base SetUp
// must run first because it provides the player.
class MeleeCharacterTest : public MeleeTest {
 protected:
  void SetUp() override {
    MeleeTest::SetUp();
    player->onHitTaken.push_back(Note("hit"));
    player->onDeath.push_back(Note("death"));
  }
};

// The hits land in order on a player with 100 health; the other fields give the health left and
// the notifications heard over the whole series.
struct DamageCase {
  const char* name;
  std::vector<float> hits;
  float health;
  Log heard;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class Damage : public MeleeCharacterTest, public ::testing::WithParamInterface<DamageCase> {};

// Death is tied to health being exactly zero. Hits of 60 and 40 take 100 to 40 and then to 0, so
// the log reads hit, hit, death.
TEST_P(Damage, LowersHealthNeverBelowZeroAndReportsOneDeath) {
  for (float d : GetParam().hits) player->TakeDamage(d);
  EXPECT_FLOAT_EQ(player->Health(), GetParam().health);
  EXPECT_EQ(log, GetParam().heard);
  EXPECT_EQ(player->IsDead(), GetParam().health == 0);
}

// NaN compares false with every number, so damage code relying on a plain comparison could let it
// into the health.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A negative or NaN hit still notifies as a hit although health stays at 100. Once dead, the
// character ignores hits altogether, so 100, 10, 10 gives a single "hit".
INSTANTIATE_TEST_SUITE_P(
    Hits, Damage,
    ::testing::Values(DamageCase{"OneHit", {10}, 90, {"hit"}},
                      DamageCase{"ExactlyLethal", {60, 40}, 0, {"hit", "hit", "death"}},
                      DamageCase{"Overkill", {250}, 0, {"hit", "death"}},
                      DamageCase{"HitsAfterDeathIgnored", {100, 10, 10}, 0, {"hit", "death"}},
                      DamageCase{"NegativeHealsNobody", {-50}, 100, {"hit"}},
                      DamageCase{"NaNIsNoDamage", {kNaN}, 100, {"hit"}},
                      DamageCase{"InfiniteIsLethal", {kInf}, 0, {"hit", "death"}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(MeleeCharacterTest, KillIsLethalEvenFromFullHealth) {
  player->Kill();
  EXPECT_EQ(player->Health(), 0);
  EXPECT_EQ(log, (Log{"hit", "death"}));
  player->Kill();
  EXPECT_EQ(log, (Log{"hit", "death"}));
}

// Negative, NaN and infinite amounts are ignored. Two additions of the largest float would
// overflow to infinity in plain arithmetic, so the sum has to be kept finite.
TEST_F(MeleeCharacterTest, AddedHealthIsNotCapped) {
  player->AddHealth(200);
  EXPECT_FLOAT_EQ(player->Health(), 300);
  player->AddHealth(-50);
  player->AddHealth(kNaN);
  player->AddHealth(kInf);
  EXPECT_FLOAT_EQ(player->Health(), 300);
  player->AddHealth(std::numeric_limits<float>::max());
  player->AddHealth(std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(player->Health()));
}

// A health bar is full at the health a character started with (an enemy's 30, the player's 100),
// however its health moves after.
TEST_F(MeleeCharacterTest, StartHealthIsWhatItWasMadeWith) {
  EXPECT_FLOAT_EQ(MeleeCharacter(30).StartHealth(), 30);
  EXPECT_FLOAT_EQ(MeleeCharacter(kNaN).StartHealth(), 0);
  const float start = player->StartHealth();
  // These two calls move the current health from 100 to 60 and then to 260, while the start value
  // stays put.
  player->TakeDamage(40);
  player->AddHealth(200);
  EXPECT_FLOAT_EQ(player->StartHealth(), start);
}

// Health runs 100, 0, 200, 150, 0. AddHealth writes nothing to the log, but it must rearm the
// death report, or the last Kill would log no second "death".
TEST_F(MeleeCharacterTest, HealthAfterDeathBringsThePlayerBackAndTheNextDeathIsReported) {
  player->Kill();
  player->AddHealth(200);
  EXPECT_FALSE(player->IsDead());
  EXPECT_FLOAT_EQ(player->Health(), 200);
  player->TakeDamage(50);
  EXPECT_FLOAT_EQ(player->Health(), 150);
  player->Kill();
  EXPECT_EQ(log, (Log{"hit", "death", "hit", "hit", "death"}));
}

// Both listeners call back into the character while it is still notifying. Health must already be
// zero when the hit is raised; otherwise the nested TakeDamage would log another "hit" and call
// itself again.
TEST_F(MeleeCharacterTest, AListenerHittingAgainCannotReportASecondDeath) {
  player->onDeath.push_back(engine::Listener::Function([this] { player->Kill(); }));
  player->onHitTaken.push_back(engine::Listener::Function([this] { player->TakeDamage(5); }));
  player->Kill();
  EXPECT_EQ(log, (Log{"hit", "death"}));
}

TEST_F(MeleeCharacterTest, DeathBoundInSceneDataCarriesTheDefeatedObject) {
  DeathCounter& counter = engine.ActiveScene()->Create("Counter").Add<DeathCounter>();
  engine::Listener l = engine::Listener::Bound(counter, "Count");
  // The bound argument names the enemy, so Count receives the defeated object and not the
  // counter's own.
  l.objectArg = engine::Ref<engine::SceneObject>(enemy->Object());
  enemy->onDeath.push_back(l);
  // The first 29 leaves the enemy 1 of its 30 health, so nothing is counted until the second blow.
  enemy->TakeDamage(29);
  EXPECT_TRUE(counter.counted.empty());
  enemy->TakeDamage(29);
  EXPECT_EQ(counter.counted, (Log{"Enemy"}));
}

TEST_F(MeleeCharacterTest, StartHealthFromSceneDataIsSanitised) {
  EXPECT_EQ(MeleeCharacter(-5).Health(), 0);
  EXPECT_EQ(MeleeCharacter(kNaN).Health(), 0);
  EXPECT_EQ(MeleeCharacter(30).Health(), 30);
}

}  // namespace
}  // namespace platform::testing
