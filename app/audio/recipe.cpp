/*
 * Maps each recipe to its display name, its tempo and the renderer for its family; Render asks
 * IsMusic which of the two renderers to call.
 */
#include "app/audio/recipe.h"

#include <array>

namespace app::audio {

namespace {

// Indexed by the enum's value, so the names must keep the order of Recipe: Coin is 15 and finds
// "coin". A missing name would still compile and leave an empty one at the end.
constexpr std::array<std::string_view, kRecipeCount> kNames = {
    "neutral click",  "button click",   "weak swing",    "strong swing",   "blade in flesh",
    "blade on blade", "blocked blow",   "enemy roar",    "low enemy roar", "enemy grunt",
    "player hurt",    "death",          "step on grass", "step on stone",  "gallop",
    "coin",           "win tune",       "fail sting",    "key pick-up",    "gate opening",
    "sword drawn",    "sword sheathed", "menu theme",    "level ambience", "arena battle"};

}  // namespace

std::string_view RecipeName(Recipe recipe) { return kNames[static_cast<size_t>(recipe)]; }

bool IsMusic(Recipe recipe) {
  return recipe == Recipe::MenuTheme || recipe == Recipe::LevelAmbience ||
         recipe == Recipe::ArenaBattle;
}

double Tempo(Recipe recipe) {
  switch (recipe) {
    case Recipe::MenuTheme:
      return 80.0;
    case Recipe::ArenaBattle:
      return 120.0;
    default:
      return 0.0;
  }
}

std::vector<float> Render(Recipe recipe, int sampleRate) {
  return IsMusic(recipe) ? RenderMusic(recipe, sampleRate) : RenderEffect(recipe, sampleRate);
}

}  // namespace app::audio
