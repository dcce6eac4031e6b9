/*
 * Saves a finished picture's bytes by preparing the folder, clearing stale temporary files and
 * calling the engine's atomic writer; the last two steps share one prefix, so the cleanup looks
 * for the names the writer uses.
 */
#include "app/window/screenshot_file.h"

#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/atomic_file.h"

namespace app::window {

namespace {

constexpr std::string_view kTempPrefix = ".swordplay-shot-";

}  // namespace

std::string WriteFileWhole(const std::vector<std::uint8_t>& bytes,
                           const std::filesystem::path& file) {
  std::error_code ec;
  // A bare name such as shot.png has an empty parent path, which here means the current folder.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // An error here is not reported by itself: the directory check below decides.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    return "cannot write " + file.string() + ": " + folder.string() + " is not a folder";
  }
  // This process writes one screenshot at a time, so a leftover of its own is stale too.
  engine::RemoveStaleTemps(folder, kTempPrefix, engine::StaleTemps::OfGoneWriters);
  const engine::AtomicWrite written = engine::WriteFileAtomically(
      file, kTempPrefix,
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
      engine::FileFlush::None);
  if (written.Ok()) return {};
  return "cannot write " + file.string() + ": " + std::strerror(written.error);
}

}  // namespace app::window
