#pragma once
// `swordplay demo`: a headless autoplay of a whole run of the game, narrated as it goes.

#include <filesystem>
#include <ostream>

namespace app {

struct DemoOptions {
  // The bot plays all ten levels in the live world, instead of the scripted tour.
  bool live = false;
  // The length of a frame; the headless 1/60 s unless a benchmark asks for coarser steps.
  double frameSeconds = 1.0 / 60.0;
};

struct DemoResult {
  double simulatedSeconds = 0;  // of real (unscaled) game time
};

// Plays the demo with its data in `dataDir` (empty: a new temporary folder, removed afterwards)
// and narrates it on `out`. Returns the program's exit status; fills `result` when given.
int RunDemo(const std::filesystem::path& dataDir, std::ostream& out, DemoOptions options = {},
            DemoResult* result = nullptr);

}  // namespace app
