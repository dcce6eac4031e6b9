#pragma once
// Reading a small file that arrives from outside the program (the preference store, settings):
// whatever sits at the path may be a FIFO, a device, a folder, a link or a huge file. The file is
// opened without blocking, the opened file itself is checked (regular, within the size cap), and
// reading stops at the cap even when the file grows meanwhile.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct RegularFileRead {
  enum class Result { Read, Missing, Refused };
  Result result = Result::Missing;
  // Why the file was refused, in words fit for a warning ("it is not a regular file").
  std::string problem;
};

enum class LinkPolicy { Follow, Refuse };

// Reads the whole file at `path` into `text` when it is a regular file of at most `maxBytes`.
// With LinkPolicy::Refuse a symbolic link at `path` is refused rather than followed.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes,
                                std::string& text, LinkPolicy links = LinkPolicy::Follow);

// The same for `name` inside the folder open as `folderFd` (a name, not a path: no "/" in it).
RegularFileRead ReadRegularFileAt(int folderFd, const std::string& name, size_t maxBytes,
                                  std::string& text, LinkPolicy links = LinkPolicy::Follow);

// Describes a size cap in words: "1 MiB", "512 bytes".
std::string DescribeBytes(size_t bytes);

}  // namespace engine
