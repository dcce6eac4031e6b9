#pragma once
// What a clip sounds like: one recipe per kind of sound, rendered in code into a mono buffer at a
// given sample rate. Effects are a second or less; music is a loop whose end joins its start.

#include <cstdint>
#include <string_view>
#include <vector>

namespace app::audio {

enum class Recipe : std::uint8_t {
  NeutralClick,  // a clip no recipe is chosen for
  ButtonClick,
  SwingWeak,
  SwingStrong,
  FleshHit,
  BladeClash,   // blade on blade
  BlockedBlow,  // a blow turned aside: a duller clash
  EnemyRoar,
  EnemyRoarLow,
  EnemyGrunt,
  PlayerHurt,
  Death,
  StepGrass,
  StepStone,
  Gallop,
  Coin,
  WinTune,
  FailSting,
  KeyPickup,
  GateOpen,
  SwordDraw,
  SwordSheathe,
  MenuTheme,
  LevelAmbience,
  ArenaBattle,
};

inline constexpr int kRecipeCount = static_cast<int>(Recipe::ArenaBattle) + 1;

std::string_view RecipeName(Recipe recipe);
// Music loops; every other recipe plays once.
bool IsMusic(Recipe recipe);
// The tempo of a music recipe in beats a minute (0: no steady beat).
double Tempo(Recipe recipe);

// Renders the recipe, peaking at 1.0 (the clip table sets its level in the mix): the same samples
// for the same recipe and rate, every time.
std::vector<float> Render(Recipe recipe, int sampleRate);

// The recipes' own renderers, by family.
std::vector<float> RenderEffect(Recipe recipe, int sampleRate);
std::vector<float> RenderMusic(Recipe recipe, int sampleRate);

}  // namespace app::audio
