// Every recipe rendered through the mixer, alone and centred: its length, its peak within the
// limiter's ceiling, and a spectral property that tells it apart from the others.

#include "app/audio/recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/audio/limiter.h"
#include "app/audio/mixer.h"
#include "app/audio/sound_bank.h"
#include "tests/app/audio/spectrum.h"

namespace app::audio {
namespace {

using testing::Spectrum;
constexpr int kRate = 48000;

// The left channel of the recipe played once at full volume (centred: both channels alike).
std::vector<float> Played(SoundBank& bank, Recipe recipe, double seconds) {
  Mixer mixer(kRate, 1);
  VoiceRequest r;
  r.source = 1;
  r.sound = &bank.ForRecipe(recipe);
  mixer.SetAudible({&r, 1});
  std::vector<float> stereo(static_cast<size_t>(seconds * kRate) * 2);
  mixer.Render(stereo.data(), static_cast<int>(stereo.size() / 2));
  std::vector<float> left(stereo.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

// What tells a recipe apart, measured on its spectrum or its loudness over time.
enum class Trait {
  Noisy,     // broadband noise: spectral flatness from 100 Hz to 12 kHz at least `amount`
  FewPeaks,  // a few strong narrow peaks: the 5 strongest hold at least `amount` of the energy
  Low,       // at least `amount` of the energy under 300 Hz
  Voiced,    // a buzz through formants: at least `amount` of the energy from 300 Hz to 3 kHz,
             // and not noise (flatness under 0.05)
  Bright,    // at least `amount` of the energy above 2 kHz
  Beat,      // its onsets repeat at the beat of its tempo more than at any other lag
};

struct Case {
  Recipe recipe;
  double minSeconds, maxSeconds;
  Trait trait;
  double amount;
};

const Case kCases[] = {
    {Recipe::NeutralClick, 0.01, 0.05, Trait::Bright, 0.0},
    {Recipe::ButtonClick, 0.02, 0.08, Trait::FewPeaks, 0.5},
    {Recipe::SwingWeak, 0.15, 0.3, Trait::Noisy, 0.2},
    {Recipe::SwingStrong, 0.3, 0.6, Trait::Noisy, 0.2},
    {Recipe::FleshHit, 0.2, 0.5, Trait::Low, 0.6},
    {Recipe::BladeClash, 0.3, 1.0, Trait::FewPeaks, 0.9},
    {Recipe::BlockedBlow, 0.2, 0.6, Trait::FewPeaks, 0.85},
    {Recipe::EnemyRoar, 0.6, 1.0, Trait::Voiced, 0.6},
    {Recipe::EnemyRoarLow, 0.6, 1.0, Trait::Voiced, 0.6},
    {Recipe::EnemyGrunt, 0.15, 0.4, Trait::Voiced, 0.6},
    {Recipe::PlayerHurt, 0.2, 0.5, Trait::Voiced, 0.6},
    {Recipe::Death, 0.6, 1.0, Trait::Voiced, 0.6},
    {Recipe::StepGrass, 0.08, 0.25, Trait::Noisy, 0.2},
    {Recipe::StepStone, 0.05, 0.2, Trait::Low, 0.5},
    {Recipe::Gallop, 0.4, 0.8, Trait::Low, 0.6},
    {Recipe::Coin, 0.3, 0.6, Trait::FewPeaks, 0.8},
    {Recipe::WinTune, 0.8, 1.0, Trait::FewPeaks, 0.7},
    {Recipe::FailSting, 0.8, 1.0, Trait::FewPeaks, 0.6},
    {Recipe::KeyPickup, 0.4, 0.8, Trait::FewPeaks, 0.7},
    {Recipe::GateOpen, 0.8, 1.0, Trait::Low, 0.5},
    {Recipe::SwordDraw, 0.4, 0.7, Trait::Bright, 0.6},
    {Recipe::SwordSheathe, 0.3, 0.6, Trait::Bright, 0.6},
    {Recipe::MenuTheme, 20.0, 30.0, Trait::Low, 0.5},
    {Recipe::LevelAmbience, 15.0, 30.0, Trait::Low, 0.4},
    {Recipe::ArenaBattle, 4.0, 16.0, Trait::Beat, 0.0},
};

TEST(RecipeTest, EveryRecipeHasACase) {
  std::vector<bool> seen(kRecipeCount, false);
  for (const Case& c : kCases) seen[static_cast<size_t>(c.recipe)] = true;
  for (int i = 0; i < kRecipeCount; ++i) {
    EXPECT_TRUE(seen[static_cast<size_t>(i)]) << RecipeName(static_cast<Recipe>(i));
  }
}

TEST(RecipeTest, EachSoundsAsItsKind) {
  SoundBank bank(kRate);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(RecipeName(c.recipe)));
    const SoundBuffer& b = bank.ForRecipe(c.recipe);
    const double seconds = static_cast<double>(b.samples.size()) / kRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    EXPECT_EQ(b.loops, IsMusic(c.recipe));
    const std::vector<float> s = Played(bank, c.recipe, IsMusic(c.recipe) ? 8.0 : seconds);
    const Spectrum sp = Spectrum::Of(s, kRate);
    const double total = sp.Energy(0, kRate / 2.0);
    ASSERT_GT(total, 0);
    switch (c.trait) {
      case Trait::Noisy:
        EXPECT_GE(sp.Flatness(100, 12000), c.amount);
        break;
      case Trait::FewPeaks:
        EXPECT_GE(sp.PeakShare(5, 15, 20, 20000), c.amount);
        EXPECT_LT(sp.Flatness(100, 12000), 0.02);
        break;
      case Trait::Low:
        EXPECT_GE(sp.Energy(0, 300) / total, c.amount);
        break;
      case Trait::Voiced:
        EXPECT_GE(sp.Energy(300, 3000) / total, c.amount);
        EXPECT_LT(sp.Flatness(100, 12000), 0.05);
        break;
      case Trait::Bright:
        EXPECT_GE(sp.Energy(2000, 20000) / total, c.amount);
        break;
      case Trait::Beat: {
        const double beat = 60.0 / Tempo(c.recipe);
        const double atBeat = testing::BeatStrength(s, kRate, beat);
        EXPECT_GT(atBeat, 0.5);
        for (double lag = 0.2; lag < 1.2; lag += 0.01) {
          if (std::abs(lag - beat) < 0.03 || std::abs(lag - 2 * beat) < 0.03) continue;
          EXPECT_LT(testing::BeatStrength(s, kRate, lag), atBeat) << "lag " << lag;
        }
        break;
      }
    }
  }
}

// However loud a sound is asked to be, the limiter holds it at its ceiling, and no lower than
// 1 dB under it.
TEST(RecipeTest, ALoudSoundPeaksAtTheLimitersCeiling) {
  SoundBank bank(kRate);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(RecipeName(c.recipe)));
    const SoundBuffer& b = bank.ForRecipe(c.recipe);
    Mixer mixer(kRate, 1);
    VoiceRequest r;
    r.source = 1;
    r.sound = &b;
    r.left = r.right = 3.0f;
    mixer.SetAudible({&r, 1});
    const double seconds = std::min(4.0, static_cast<double>(b.samples.size()) / kRate + 0.01);
    std::vector<float> stereo(static_cast<size_t>(seconds * kRate) * 2);
    mixer.Render(stereo.data(), static_cast<int>(stereo.size() / 2));
    const double peak = testing::Peak(stereo);
    EXPECT_LE(peak, Limiter::kCeiling);
    EXPECT_GE(peak, Limiter::kCeiling * std::pow(10.0, -1.0 / 20.0));
  }
}

// A loop's end joins its start: no step at the join larger than the loop's own steps.
TEST(RecipeTest, MusicLoopsSeamlessly) {
  SoundBank bank(kRate);
  for (Recipe r : {Recipe::MenuTheme, Recipe::LevelAmbience, Recipe::ArenaBattle}) {
    SCOPED_TRACE(std::string(RecipeName(r)));
    const std::span<const float> s = bank.ForRecipe(r).samples;
    double largest = 0;
    for (size_t i = 1; i < s.size(); ++i)
      largest = std::max(largest, double(std::abs(s[i] - s[i - 1])));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
    // The clips last two minutes: a whole number of loops, so the clip's own loop is seamless.
    const double loops = 120.0 * kRate / static_cast<double>(s.size());
    EXPECT_NEAR(loops, std::round(loops), 1e-9);
  }
}

}  // namespace
}  // namespace app::audio
