/*
 * Builds sounds on first request and keeps them: one map holds the samples by recipe, the other
 * the finished buffers by clip name. Clips that share a recipe share one rendering.
 */
#include "app/audio/sound_bank.h"

namespace app::audio {

const std::vector<float>& SoundBank::Samples(Recipe recipe) {
  auto it = byRecipe_.find(recipe);
  if (it == byRecipe_.end()) {
    // Held by pointer, so references handed out earlier stay valid as the map grows.
    it = byRecipe_.emplace(recipe, std::make_unique<std::vector<float>>(Render(recipe, rate_)))
             .first;
  }
  return *it->second;
}

const SoundBuffer& SoundBank::ForClip(std::string_view clipName) {
  auto it = byClip_.find(clipName);
  if (it != byClip_.end()) return *it->second;
  auto buffer = std::make_unique<SoundBuffer>();
  buffer->sound = SoundForClip(clipName);
  buffer->samples = Samples(buffer->sound.recipe);
  buffer->loops = IsMusic(buffer->sound.recipe);
  return *byClip_.emplace(std::string(clipName), std::move(buffer)).first->second;
}

const SoundBuffer& SoundBank::ForRecipe(Recipe recipe) {
  // These share the map with clips; the prefix keeps "recipe:coin" apart from a clip named "coin".
  std::string key = "recipe:" + std::string(RecipeName(recipe));
  auto it = byClip_.find(key);
  if (it != byClip_.end()) return *it->second;
  auto buffer = std::make_unique<SoundBuffer>();
  buffer->sound.recipe = recipe;
  buffer->sound.gain = 1.0f;
  buffer->sound.varies = false;
  buffer->samples = Samples(recipe);
  buffer->loops = IsMusic(recipe);
  return *byClip_.emplace(std::move(key), std::move(buffer)).first->second;
}

void SoundBank::RenderAll() {
  // Fills only the samples; ForClip still makes its buffer later, without rendering.
  for (int r = 0; r < kRecipeCount; ++r) Samples(static_cast<Recipe>(r));
}

}  // namespace app::audio
