#pragma once
// Writing a finished picture's bytes to its file: through a temporary file in the same folder,
// created exclusively and never through a link, renamed over the file once complete, so a reader
// never sees half a picture and a link planted in the folder never gets another file overwritten.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app::window {

// Temporary files are "<folder>/.swordplay-shot-<pid>-<n>"; before writing, the ones left by a
// process that no longer runs (or by this one) are removed (a link, not its target). The folder
// is made when missing. Empty on success, else why not.
std::string WriteFileWhole(const std::vector<std::uint8_t>& bytes,
                           const std::filesystem::path& file);

}  // namespace app::window
