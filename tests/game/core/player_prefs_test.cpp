// The preference wrapper: one getter and one setter per key, under the exact stored key strings,
// with the store's unset-reads-0 rule and nothing of its own.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/preference_store.h"
#include "game/core/_PlayerPrefs.h"
#include "tests/support/data_folder.h"

namespace game {
namespace {

// Each row pairs a stored key with the wrapper's setter and getter for it, and one shared test
// body runs every pair against the engine's preference store. Values written through the wrapper
// are read from the store and the other way round, so a wrong key string or a crossed pair shows
// up. The float volume and persistence across two engines have tests of their own.
struct IntKey {
  std::string key;
  void (*set)(int);
  int (*get)();
};

void PrintTo(const IntKey& k, std::ostream* os) { *os << k.key; }

class IntKeys : public ::testing::TestWithParam<IntKey> {
 protected:
  engine::Engine engine;
};

TEST_P(IntKeys, ReadZeroUntilWrittenThenTheStoredValueUnderTheirKey) {
  const IntKey& k = GetParam();
  EXPECT_EQ(k.get(), 0);
  // Checked after the getter has run, so this also shows that reading an unset key does not create
  // it.
  EXPECT_FALSE(engine.Prefs().HasKey(k.key));
  k.set(7);
  EXPECT_EQ(engine.Prefs().GetInt(k.key), 7);
  EXPECT_EQ(k.get(), 7);
  // Another writer of the store is seen at once: nothing is cached.
  engine.Prefs().SetInt(k.key, -3);
  EXPECT_EQ(k.get(), -3);
  // The largest 32-bit int must come back exactly; a detour through a float would round it to
  // 2147483648.
  k.set(2147483647);
  EXPECT_EQ(k.get(), 2147483647);
}

// The key also becomes the test's name, so it has to consist of characters that GoogleTest accepts
// there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, IntKeys,
    ::testing::Values(IntKey{"Level", &_PlayerPrefs::SetLevelNumber, &_PlayerPrefs::GetLevelNumber},
                      IntKey{"levelConditions", &_PlayerPrefs::SetCurrentLevelNumber,
                             &_PlayerPrefs::GetCurrentLevelNumber},
                      IntKey{"Coins", &_PlayerPrefs::SetCoins, &_PlayerPrefs::GetCoins},
                      IntKey{"Policy", &_PlayerPrefs::SetPolicy, &_PlayerPrefs::GetPolicy},
                      IntKey{"Rate", &_PlayerPrefs::SetRateUs, &_PlayerPrefs::GetRateUs},
                      IntKey{"Vibration", &_PlayerPrefs::SetVibration, &_PlayerPrefs::GetVibration},
                      IntKey{"Sound", &_PlayerPrefs::SetSound, &_PlayerPrefs::GetSound},
                      IntKey{"Music", &_PlayerPrefs::SetMusic, &_PlayerPrefs::GetMusic},
                      IntKey{"Area", &_PlayerPrefs::SetAreaNumber, &_PlayerPrefs::GetAreaNumber},
                      IntKey{"AreaConditions", &_PlayerPrefs::SetCurrentAreaNumber,
                             &_PlayerPrefs::GetCurrentAreaNumber},
                      IntKey{"Tutorial", &_PlayerPrefs::SetTutorial, &_PlayerPrefs::GetTutorial}),
    [](const auto& info) { return info.param.key; });

TEST(PlayerPrefs, TheMusicVolumeIsAFloatUnderVolume) {
  engine::Engine engine;
  EXPECT_EQ(_PlayerPrefs::GetMusicVolume(), 0.0f);
  _PlayerPrefs::SetMusicVolume(0.75f);
  EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("Volume"), 0.75f);
  EXPECT_FLOAT_EQ(_PlayerPrefs::GetMusicVolume(), 0.75f);
}

TEST(PlayerPrefs, ValuesOutliveTheEngine) {
  // Declared before both engines, so the folder is still there while either of them uses it.
  testing_support::DataFolder dir;
  ASSERT_FALSE(dir.Path().empty());
  {
    // The inner scope destroys this engine before the second one opens the same folder, so the
    // values below can only come from what was saved.
    engine::Engine first(engine::EngineConfig{dir.Path()});
    _PlayerPrefs::SetLevelNumber(4);
    _PlayerPrefs::SetMusicVolume(0.5f);
  }
  engine::Engine second(engine::EngineConfig{dir.Path()});
  EXPECT_EQ(_PlayerPrefs::GetLevelNumber(), 4);
  EXPECT_FLOAT_EQ(_PlayerPrefs::GetMusicVolume(), 0.5f);
}

}  // namespace
}  // namespace game
