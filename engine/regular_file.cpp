#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string DescribeBytes(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                std::string& text, LinkPolicy links) {
  return ReadRegularFileAt(AT_FDCWD, path.string(), maxBytes, text, links);
}

RegularFileRead ReadRegularFileAt(int folderFd, const std::string& name, size_t maxBytes,
                                  std::string& text, LinkPolicy links) {
  RegularFileRead out;
  text.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. It does
  // not change reads of a regular file, the only kind read below.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (links == LinkPolicy::Refuse) flags |= O_NOFOLLOW;
  int fd = ::openat(folderFd, name.c_str(), flags);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return out;  // Missing: nothing (or no folder) there
    out.result = RegularFileRead::Result::Refused;
    out.problem = errno == ELOOP && links == LinkPolicy::Refuse ? "it is a symbolic link"
                                                                : std::strerror(errno);
    return out;
  }
  out.result = RegularFileRead::Result::Refused;
  // The checks are made on the opened file, so nothing can be swapped in between.
  struct stat info = {};
  if (::fstat(fd, &info) != 0) {
    out.problem = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    out.problem = "it is a folder";
  } else if (!S_ISREG(info.st_mode)) {
    out.problem = "it is not a regular file";
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    out.problem = "it is larger than " + DescribeBytes(maxBytes);
  } else {
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        out.problem = std::strerror(errno);
        break;
      }
      if (text.size() + static_cast<size_t>(n) > maxBytes) {
        out.problem = "it is larger than " + DescribeBytes(maxBytes);
        break;
      }
      text.append(buf, static_cast<size_t>(n));
    }
    if (out.problem.empty()) out.result = RegularFileRead::Result::Read;
  }
  ::close(fd);
  if (out.result != RegularFileRead::Result::Read) text.clear();
  return out;
}

}  // namespace engine
