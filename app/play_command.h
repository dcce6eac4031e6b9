#pragma once
// `swordplay play`: the game in a window. The command line lives here; the window itself is built
// only where SDL2 and SDL2_ttf are found, and registers itself at start-up (see main.cpp).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace app {

struct PlayOptions {
  // A person's game uses the player's data folder unless --data is given; a script, like
  // `swordplay run`, a fresh temporary one (empty here).
  std::filesystem::path dataDir;
  std::filesystem::path script;       // empty: a person plays
  std::filesystem::path screenshots;  // where `screenshot NAME` and F12 write; empty: "."
  bool unpaced = false;               // frames as fast as they can be drawn
  bool mute = false;
  // With a script, as `swordplay run` takes them: where the trace goes ("-": standard output)
  // and the seed of the random numbers.
  std::string traceFile;
  std::uint32_t seed = 0;
  // With a script: the run's sound, mixed offline in step with the frames, goes to this WAV file
  // (with or without a display). Empty: not recorded.
  std::filesystem::path recordAudio;
};

using PlayFunction = std::function<int(const PlayOptions&, std::ostream& errors)>;

// The window front-end, when this build has one; null otherwise.
void SetPlayFunction(PlayFunction play);
const PlayFunction& GetPlayFunction();

// The player's data folder: $SWORDPLAY_DATA, else $XDG_DATA_HOME/swordplay, else
// ~/.local/share/swordplay. Empty variables count as unset; a relative XDG_DATA_HOME is ignored,
// as the base-directory rules say. Nullopt when there is no home to fall back on.
using EnvLookup = std::function<const char*(const char* name)>;
std::optional<std::filesystem::path> PlayerDataFolder(const EnvLookup& env = [](const char* name) {
  return std::getenv(name);
});

}  // namespace app
