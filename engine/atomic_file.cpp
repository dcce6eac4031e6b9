#include "engine/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The name's writer is gone: its pid part names no running process, or this one.
bool WriterGone(std::string_view rest) {
  long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
  if (ec != std::errc() || end == rest.data() || pid <= 0) return true;  // not one we would make
  if (pid == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

AtomicWrite Failed(AtomicWrite result, AtomicWrite::Step step, int error) {
  result.failed = step;
  result.error = error;
  return result;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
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

std::string AtomicWrite::Describe(const fs::path& file) const {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::string what;
  switch (failed) {
    case Step::None:
      return {};
    case Step::Create:
      what = "cannot create " + temp.string();
      break;
    case Step::Write:
      what = "cannot write " + temp.string();
      break;
    case Step::Flush:
      what = "cannot flush " + temp.string();
      break;
    case Step::Close:
      what = "cannot close " + temp.string();
      break;
    case Step::Replace:
      what = "cannot replace " + file.string();
      break;
    case Step::OpenFolder:
      what = "cannot open folder " + folder.string();
      break;
    case Step::FlushFolder:
      what = "cannot flush folder " + folder.string();
      break;
  }
  return what + ": " + std::strerror(error);
}

AtomicWrite WriteFileAtomically(const fs::path& file, std::string_view tempPrefix,
                                std::string_view bytes, FileFlush flush) {
  using Step = AtomicWrite::Step;
  AtomicWrite result;
  // Only a name's uniqueness within this process hangs on the counter; the pid part keeps
  // processes apart.
  static std::atomic<unsigned long> counter{0};
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    result.temp = file.parent_path() / (std::string(tempPrefix) + std::to_string(::getpid()) + "-" +
                                        std::to_string(++counter));
    fd = ::open(result.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failed(result, Step::Create, errno);

  Step failed = Step::None;
  int error = 0;
  if (!WriteAll(fd, bytes)) {
    failed = Step::Write;
    error = errno;
  } else if (flush == FileFlush::ToDisk && ::fsync(fd) != 0) {
    failed = Step::Flush;
    error = errno;
  }
  if (::close(fd) != 0 && failed == Step::None) {
    failed = Step::Close;
    error = errno;
  }
  // rename replaces a link at `file` itself, never the file it points to.
  if (failed == Step::None && ::rename(result.temp.c_str(), file.c_str()) != 0) {
    failed = Step::Replace;
    error = errno;
  }
  if (failed != Step::None) {
    ::unlink(result.temp.c_str());
    return Failed(result, failed, error);
  }
  if (flush == FileFlush::None) return result;

  // The rename itself is only durable once the folder is flushed.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Failed(result, Step::OpenFolder, errno);
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  if (::fsync(dirFd) != 0 && errno != EINVAL) result = Failed(result, Step::FlushFolder, errno);
  ::close(dirFd);
  return result;
}

void RemoveStaleTemps(const fs::path& folder, std::string_view tempPrefix, StaleTemps which) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!std::string_view(name).starts_with(tempPrefix)) continue;
    if (which == StaleTemps::OfGoneWriters &&
        !WriterGone(std::string_view(name).substr(tempPrefix.size()))) {
      continue;
    }
    ::unlink(it->path().c_str());  // removes a link, not its target
  }
}

}  // namespace engine
