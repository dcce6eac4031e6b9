#include "app/window/screenshot_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace app::window {

namespace {

constexpr std::string_view kTempPrefix = ".swordplay-shot-";

std::string Why(const std::filesystem::path& file, int error) {
  return "cannot write " + file.string() + ": " + std::strerror(error);
}

// A temporary file whose writer is gone: its pid part names no running process, or this one
// (which writes one screenshot at a time, so a leftover of its own is stale too).
bool IsStale(std::string_view name) {
  if (!name.starts_with(kTempPrefix)) return false;
  std::string_view rest = name.substr(kTempPrefix.size());
  long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (ec != std::errc() || end == rest.data() || pid <= 0) return true;  // not one we would make
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemps(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (IsStale(it->path().filename().string())) ::unlink(it->path().c_str());
  }
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  const std::uint8_t* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string WriteFileWhole(const std::vector<std::uint8_t>& bytes,
                           const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    return "cannot write " + file.string() + ": " + folder.string() + " is not a folder";
  }
  RemoveStaleTemps(folder);
  // A name of this process's own, created exclusively: never an existing file, never a link.
  static unsigned long counter = 0;
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" +
                     std::to_string(++counter));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Why(file, errno);
  int error = 0;
  if (!WriteAll(fd, bytes)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // rename replaces a link at `file` itself, never the file it points to.
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Why(file, error);
  }
  return {};
}

}  // namespace app::window
