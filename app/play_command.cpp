/*
 * Holds the one registered play function and works out the player's data folder from environment
 * variables, taking the first that is usable.
 */
#include "app/play_command.h"

namespace app {

namespace {

// Built on first use, so registering during start-up works in whatever order the program's static
// objects are constructed.
PlayFunction& Registered() {
  static PlayFunction play;
  return play;
}

}  // namespace

void SetPlayFunction(PlayFunction play) { Registered() = std::move(play); }

const PlayFunction& GetPlayFunction() { return Registered(); }

std::optional<std::filesystem::path> PlayerDataFolder(const EnvLookup& env) {
  auto value = [&](const char* name) -> std::string {
    const char* v = env(name);
    return v ? std::string(v) : std::string();
  };
  if (std::string dir = value("SWORDPLAY_DATA"); !dir.empty()) return std::filesystem::path(dir);
  if (std::string xdg = value("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return std::filesystem::path(xdg) / "swordplay";
  }
  if (std::string home = value("HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "share" / "swordplay";
  }
  return std::nullopt;
}

}  // namespace app
