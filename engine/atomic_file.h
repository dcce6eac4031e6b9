#pragma once
// Replacing a file whole, so that a reader sees the old file or the new one and never half of
// one. The bytes go to a temporary file in the target's folder, created exclusively and never
// through a link, and that file is renamed over the target once complete.
//
// Rules, for a path that may be hostile:
// - The temporary file is "<folder>/<prefix><pid>-<n>", opened with O_CREAT | O_EXCL |
//   O_NOFOLLOW: an existing file or a link planted at that name is never opened or written
//   through; the next number is tried instead (up to 100 names).
// - The rename replaces whatever sits at the target's name itself: a link there is replaced by
//   the new file, the file it pointed to is left untouched. A folder there cannot be replaced:
//   that is a failure.
// - On any failure the temporary file is removed and the target is left as it was.
// - The target's folder must exist; making it is the caller's choice.
// The write step is offered on its own too, for files that are appended to rather than replaced.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class FileFlush {
  None,    // written whole and renamed, not flushed: for files nothing must outlive a crash for
  ToDisk,  // the file is flushed before the rename and the folder after it: survives a power cut
};

struct AtomicWrite {
  enum class Step { None, Create, Write, Flush, Close, Replace, OpenFolder, FlushFolder };
  // The step that failed; None on success.
  Step failed = Step::None;
  // The error number of the failed step.
  int error = 0;
  // The temporary file's path (removed again after a failure, renamed away after success).
  std::filesystem::path temp;

  bool Ok() const { return failed == Step::None; }
  // What failed, in words fit for a warning: "cannot flush /a/b.tmp-12-1: No space left on device".
  std::string Describe(const std::filesystem::path& file) const;
};

// Writes every byte of `bytes` to the open file `fd`, going on after a short write or a signal
// (EINTR). False with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Writes `bytes` as the whole new content of `file` (see the rules above).
AtomicWrite WriteFileAtomically(const std::filesystem::path& file, std::string_view tempPrefix,
                                std::string_view bytes, FileFlush flush);

enum class StaleTemps {
  All,            // every file with the prefix: the caller holds a lock no other writer bypasses
  OfGoneWriters,  // those whose pid part names no running process, or this process (whose own
                  // leftovers are stale when it writes one file at a time); a name not of the
                  // "<prefix><pid>-<n>" form counts as stale
};

// Removes temporary files left in `folder` by writers that were stopped before their rename. A
// link is removed itself, never its target.
void RemoveStaleTemps(const std::filesystem::path& folder, std::string_view tempPrefix,
                      StaleTemps which);

}  // namespace engine
