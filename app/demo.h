#pragma once
// `swordplay demo`: a headless autoplay of a whole run of the game, narrated as it goes.

#include <filesystem>
#include <ostream>

namespace app {

// Plays the demo with its data in `dataDir` (empty: a new temporary folder, removed afterwards)
// and narrates it on `out`. `live`: the bot plays all ten levels in the live world instead of
// the scripted tour. Returns the program's exit status.
int RunDemo(const std::filesystem::path& dataDir, std::ostream& out, bool live = false);

}  // namespace app
