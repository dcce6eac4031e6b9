#pragma once
// The analytics event file of a data folder: analytics.jsonl, one JSON object per line, and the
// one older file analytics.1.jsonl it rotates to. Appends are whole lines (one write each), so a
// process killed mid-write leaves at most one partial last line; the next append starts a line
// of its own after it, and the reader skips it. At kMaxBytes the file rotates: the old file is
// replaced by the current one and a new current file begins, so the two stay within 2 MiB.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnalyticsFile {
 public:
  static constexpr size_t kMaxBytes = 1u << 20;
  // Longest line the reader takes; anything longer is counted as malformed.
  static constexpr size_t kMaxLineBytes = 64u << 10;
  static constexpr std::string_view kCurrentName = "analytics.jsonl";
  static constexpr std::string_view kOldName = "analytics.1.jsonl";

  // Appends `line` (without its newline) to the folder's current file, rotating first when it
  // would pass kMaxBytes. Never follows a link, never blocks on a FIFO, writes only a regular
  // file. Empty on success, else why not.
  static std::string Append(const std::filesystem::path& folder, std::string_view line);

  struct Lines {
    std::vector<std::string> lines;    // whole lines, oldest first (the old file's before)
    size_t partial = 0;                // partial last lines skipped (a killed writer's)
    size_t tooLong = 0;                // lines over kMaxLineBytes skipped
    std::vector<std::string> refused;  // files that were not read, and why ("<path>: <why>")
  };
  // Reads the folder's two files, old first. A file that is not a regular file (a FIFO, a
  // device, a link) or is larger than 2 x kMaxBytes is refused at once, never waited on.
  static Lines Read(const std::filesystem::path& folder);
};

}  // namespace platform
