#pragma once
// `swordplay demo`: a headless autoplay of a whole run of the game, narrated as it goes.

#include <filesystem>
#include <ostream>

namespace app {

// Plays the demo with its data in `dataDir` (empty: a new temporary folder, removed afterwards)
// and narrates it on `out`. Returns the program's exit status.
int RunDemo(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app
