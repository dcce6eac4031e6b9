#pragma once
// The one table from the clip names the scenes use to what each sounds like: its recipe, where it
// is heard from (a world object's position, or centred like the UI and the music), its level in
// the mix and how much each play may vary. A clip no entry names is a quiet neutral click.

#include <cstdint>
#include <span>
#include <string_view>

#include "app/audio/recipe.h"

namespace app::audio {

enum class Placement : std::uint8_t {
  Centred,  // UI, music, the sound board's effects: the same in both ears
  World,    // from its object's place: panned and quieter with distance from the camera
};

struct ClipSound {
  Recipe recipe = Recipe::NeutralClick;
  Placement placement = Placement::Centred;
  float gain = 0.3f;   // level in the mix, 0..1
  bool varies = true;  // each play a little higher or lower, louder or softer
};

struct ClipTableEntry {
  // A whole clip name, or a suffix starting with '.' that matches every clip ending in it.
  std::string_view name;
  ClipSound sound;
};

// The entry for `clipName`: an exact name first, then the longest matching suffix.
ClipSound SoundForClip(std::string_view clipName);
std::span<const ClipTableEntry> ClipTable();
// Whether some entry of the table names `clipName` (else it gets the neutral click).
bool HasEntry(std::string_view clipName);

}  // namespace app::audio
