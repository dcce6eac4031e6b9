#include "platform/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/atomic_file.h"
#include "engine/regular_file.h"

namespace platform {

namespace {

std::string Why(const std::filesystem::path& file, const char* what) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Opens the current file for appending: never through a link, never blocking, only a regular
// file. -1 with `problem` set otherwise.
int OpenForAppend(const std::filesystem::path& file, std::string& problem) {
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  0644);
  if (fd < 0) {
    problem = Why(file, "cannot open");
    return -1;
  }
  struct stat info = {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    problem = file.string() + " is not a regular file";
    return -1;
  }
  return fd;
}

}  // namespace

std::string AnalyticsFile::Append(const std::filesystem::path& folder, std::string_view line) {
  const std::filesystem::path file = folder / kCurrentName;
  std::string problem;
  int fd = OpenForAppend(file, problem);
  if (fd < 0) return problem;
  struct stat info = {};
  ::fstat(fd, &info);
  const auto size = static_cast<size_t>(info.st_size);
  if (size > 0 && size + line.size() + 1 > kMaxBytes) {
    // Rotation: the current file becomes the old one (the older one goes), a new one begins.
    ::close(fd);
    if (::rename(file.c_str(), (folder / kOldName).c_str()) != 0) return Why(file, "cannot rotate");
    fd = OpenForAppend(file, problem);
    if (fd < 0) return problem;
  } else if (size > 0) {
    // A partial last line left by a killed writer ends here, so this line is whole on its own.
    char last = '\n';
    int reader = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (reader >= 0) {
      if (::pread(reader, &last, 1, static_cast<off_t>(size - 1)) != 1) last = '\n';
      ::close(reader);
    }
    if (last != '\n' && !engine::WriteAll(fd, "\n")) {
      ::close(fd);
      return Why(file, "cannot write");
    }
  }
  std::string whole(line);
  whole += '\n';
  const bool ok = engine::WriteAll(fd, whole);
  if (::close(fd) != 0 || !ok) return Why(file, "cannot write");
  return {};
}

AnalyticsFile::Lines AnalyticsFile::Read(const std::filesystem::path& folder) {
  Lines out;
  for (std::string_view name : {kOldName, kCurrentName}) {
    const std::filesystem::path file = folder / name;
    std::string text;
    engine::RegularFileRead read =
        engine::ReadRegularFile(file, 2 * kMaxBytes, text, engine::LinkPolicy::Refuse);
    if (read.result == engine::RegularFileRead::Result::Missing) continue;
    if (read.result == engine::RegularFileRead::Result::Refused) {
      out.refused.push_back(file.string() + ": " + read.problem);
      continue;
    }
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      if (end == std::string::npos) {
        ++out.partial;  // no newline: a write that never finished
        break;
      }
      if (end - start > kMaxLineBytes) {
        ++out.tooLong;
      } else if (end > start) {
        out.lines.emplace_back(text, start, end - start);
      }
      start = end + 1;
    }
  }
  return out;
}

}  // namespace platform
