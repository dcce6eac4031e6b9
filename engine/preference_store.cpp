#include "engine/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/atomic_file.h"
#include "engine/number_text.h"
#include "engine/regular_file.h"
#include "engine/trace.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// How many set-aside names are tried before giving up.
constexpr int kMaxSetAsideNumber = 10000;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The shortest decimal that reads back as this very float, as a double, so that 0.1f is kept and
// shown as 0.1 rather than as the double nearest to the float.
double ShortestDecimal(float value) {
  const std::string text = ShortestText(value);
  double decimal = value;
  ReadDecimal(text.data(), text.data() + text.size(), decimal);
  return decimal;
}

// Builds the store from a file's text without ever holding more than one level of values: the
// file must be one flat object of integers, floats and strings. Anything else is refused while
// parsing, so no deep nesting is ever built (and later written back recursively).
class FlatObjectReader : public nlohmann::json_sax<json> {
 public:
  explicit FlatObjectReader(json& out) : out_(out) {}
  const std::string& Problem() const { return problem_; }

  bool null() override { return Refuse("it holds a value that is not a number or a text"); }
  bool boolean(bool) override { return null(); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override {
    // A number beyond a double's range reads as 0, as the store keeps a non-finite float.
    return Put(std::isfinite(v) ? v : 0.0);
  }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t&) override { return null(); }
  bool start_object(std::size_t) override {
    if (depth_ > 0) return Refuse("it holds nested values");
    depth_ = 1;
    return true;
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    depth_ = 0;
    return true;
  }
  bool start_array(std::size_t) override {
    return Refuse(depth_ == 0 ? "it does not hold a JSON object" : "it holds nested values");
  }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return Refuse("it is not valid JSON");
  }

 private:
  template <typename T>
  bool Put(T&& v) {
    if (depth_ == 0) return Refuse("it does not hold a JSON object");
    out_[key_] = std::forward<T>(v);
    return true;
  }
  bool Refuse(const char* why) {
    if (problem_.empty()) problem_ = why;
    return false;
  }

  json& out_;
  std::string key_;
  std::string problem_;
  int depth_ = 0;
};

// Reads the store file into `values`. Returns Missing, Read, or Refused with the reason.
RegularFileRead ReadStore(const fs::path& file, json& values) {
  std::string text;
  // The store never writes a link; one found in its place is refused, not followed.
  RegularFileRead read =
      ReadRegularFile(file, PreferenceStore::kMaxFileBytes, text, LinkPolicy::Refuse);
  if (read.result != RegularFileRead::Result::Read) return read;
  read.problem = PreferenceStore::ParseFileText(text, values);
  if (!read.problem.empty()) read.result = RegularFileRead::Result::Refused;
  return read;
}

// The folder's lock, held for one read-modify-write of the store file. Advisory: every writer of
// the store takes it, nothing else needs to.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& lockFile) {
    // No link is followed and no FIFO blocks the open; the lock file holds no data.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      failure_ = ErrnoText(("cannot open the lock file " + lockFile.string()).c_str());
      return;
    }
    // Polled, never waited for without a limit: another process holding the lock (or anything
    // else taking it) must not make a frame hang.
    const auto deadline = std::chrono::steady_clock::now() + PreferenceStore::kLockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      failure_ = errno == EWOULDBLOCK
                     ? "another process holds " + lockFile.string() + " (waited " +
                           std::to_string(PreferenceStore::kLockWait.count()) + " ms)"
                     : ErrnoText(("cannot lock " + lockFile.string()).c_str());
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  const std::string& Failure() const { return failure_; }

 private:
  int fd_ = -1;
  std::string failure_;
};

// Temporary files are "<store name>.tmp-<pid>-<n>"; one left by a killed writer is removed by the
// next writer, which holds the lock, so no other write can be using it.
std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// Sets `key` to `*value`, or removes it when `value` is null.
void Apply(json& values, std::string_view key, const json* value) {
  if (value) {
    values[std::string(key)] = *value;
  } else if (auto it = values.find(key); it != values.end()) {
    values.erase(it);
  }
}

// Renames `from` to `to` unless `to` exists; falls back to a check-then-rename where the file
// system cannot refuse to replace by itself.
bool RenameNoReplace(const fs::path& from, const fs::path& to, bool& targetExists) {
  targetExists = false;
#if defined(RENAME_NOREPLACE)  // renameat2 is a Linux call; other systems check, then rename
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) {
    targetExists = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    targetExists = true;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string PreferenceStore::ParseFileText(std::string_view text, json& values) {
  json parsed = json::object();
  FlatObjectReader reader(parsed);
  if (!json::sax_parse(text, &reader) || !reader.Problem().empty()) {
    return reader.Problem().empty() ? "it is not valid JSON" : reader.Problem();
  }
  values = std::move(parsed);
  return {};
}

PreferenceStore::PreferenceStore(fs::path file, Durability durability)
    : file_(std::move(file)), durability_(durability) {
  Load();
}

void PreferenceStore::Load() {
  RegularFileRead read = ReadStore(file_, values_);
  if (read.result == RegularFileRead::Result::Refused) Refuse(read.problem);
}

void PreferenceStore::Refuse(const std::string& problem) {
  values_ = json::object();
  fs::path setAside = SetAside();
  std::ostringstream warning;
  warning << "warning: preference store " << file_.string() << " is unusable (" << problem << "); ";
  if (setAside.empty()) {
    mayWrite_ = false;
    warning << "it could not be set aside, so it is left untouched and changes are kept in memory "
               "only";
  } else {
    warning << "it was set aside as " << setAside.string()
            << " and play starts from an empty store";
  }
  openWarning_ = warning.str();
  std::fprintf(stderr, "%s\n", openWarning_.c_str());
}

fs::path PreferenceStore::SetAside() {
  for (int n = 1; n <= kMaxSetAsideNumber; ++n) {
    fs::path target = file_;
    target += ".unreadable-" + std::to_string(n);
    bool exists = false;
    if (RenameNoReplace(file_, target, exists)) return target;
    if (!exists) return {};
  }
  return {};
}

const json* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

int PreferenceStore::GetInt(std::string_view key) const {
  const json* value = Find(key);
  if (value == nullptr) return 0;
  if (value->is_number_unsigned()) {
    auto v = value->get<json::number_unsigned_t>();
    return v <= static_cast<json::number_unsigned_t>(std::numeric_limits<int>::max())
               ? static_cast<int>(v)
               : 0;
  }
  if (value->is_number_integer()) {
    auto v = value->get<json::number_integer_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
               ? static_cast<int>(v)
               : 0;
  }
  return 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
  const json* value = Find(key);
  if (value == nullptr || !value->is_number()) return 0.0f;
  // A number beyond a float's range would read as infinity and poison whatever it feeds.
  const double v = value->get<double>();
  return std::abs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
  const json* value = Find(key);
  if (value == nullptr || !value->is_string()) return {};
  return value->get<std::string>();
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::SetInt(std::string_view key, int value) {
  Trace("pref.set", std::string(key) + " " + FormatNumber(value));
  json v = value;
  Change(key, &v);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // The file format has no place for these; a safe value is kept instead.
    std::fprintf(stderr,
                 "warning: preference \"%.*s\" was given a value that is not a finite number; "
                 "0 is stored instead\n",
                 static_cast<int>(key.size()), key.data());
    value = 0.0f;
  }
  double decimal = ShortestDecimal(value);
  Trace("pref.set", std::string(key) + " " + FormatNumber(decimal));
  json v = decimal;
  Change(key, &v);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Trace("pref.set", std::string(key) + " " + std::string(value));
  json v = std::string(value);
  Change(key, &v);
}

void PreferenceStore::DeleteKey(std::string_view key) { Change(key, nullptr); }

void PreferenceStore::Change(std::string_view key, const json* value) {
  Apply(values_, key, value);
  if (!mayWrite_) return;
  std::string failure = SaveChange(key, value);
  if (failure.empty()) {
    writeFailing_ = false;
    unsaved_.clear();
  } else {
    // Kept for the next write, which tries it again along with its own change.
    unsaved_[std::string(key)] = value ? std::optional<json>(*value) : std::nullopt;
    WarnWriteFailed(failure);
  }
}

void PreferenceStore::ApplyUnsaved(json& values) const {
  for (const auto& [key, value] : unsaved_) Apply(values, key, value ? &*value : nullptr);
}

std::string PreferenceStore::SaveChange(std::string_view key, const json* value) {
  fs::path folder = file_.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
  }
  fs::path lockFile = file_;
  lockFile += ".lock";
  // Safety order: lock, read the file as it is now, change it, write, then unlock. Reading under
  // the lock is what keeps another process's keys; the unique temporary file keeps two writers
  // from ever sharing one.
  FolderLock lock(lockFile);
  if (!lock.Failure().empty()) return lock.Failure();
  RemoveStaleTemps(file_.parent_path().empty() ? fs::path(".") : file_.parent_path(),
                   TempPrefix(file_), StaleTemps::All);

  json onDisk = json::object();
  RegularFileRead read = ReadStore(file_, onDisk);
  json merged;
  if (read.result == RegularFileRead::Result::Read) {
    merged = onDisk;
    ApplyUnsaved(merged);
    Apply(merged, key, value);
    // What the other processes wrote is what this one reads from now on.
    values_ = merged;
    if (merged == onDisk) return {};  // the file already says so: no write, no disk flush
  } else {
    // Missing (a fresh folder, or removed meanwhile): this process's values are the store. A file
    // made unusable meanwhile is set aside first, as at opening.
    if (read.result == RegularFileRead::Result::Refused) {
      json keep = std::move(values_);
      Refuse(read.problem);
      values_ = std::move(keep);
      if (!mayWrite_) return {};  // Refuse has warned
    }
    merged = values_;
  }
  // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
  return WriteDurably(merged.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

std::string PreferenceStore::WriteDurably(const std::string& text) const {
  const AtomicWrite written =
      WriteFileAtomically(file_, TempPrefix(file_), text,
                          durability_ == Durability::Flushed ? FileFlush::ToDisk : FileFlush::None);
  return written.Describe(file_);
}

void PreferenceStore::WarnWriteFailed(const std::string& reason) {
  if (writeFailing_) return;
  writeFailing_ = true;
  std::fprintf(stderr,
               "warning: preference store %s could not be saved (%s); changes are kept in memory "
               "only\n",
               file_.string().c_str(), reason.c_str());
}

}  // namespace engine
