#include "engine/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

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
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double decimal = value;
  if (ec == std::errc()) std::from_chars(buf, end, decimal);
  return decimal;
}

// Returns an empty string on success, otherwise what went wrong.
std::string ReadWholeFile(const fs::path& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string failure = std::strerror(errno);
      ::close(fd);
      return failure;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return {};
}

bool WriteAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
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

// Renames `from` to `to` unless `to` exists; falls back to a check-then-rename where the file
// system cannot refuse to replace by itself.
bool RenameNoReplace(const fs::path& from, const fs::path& to, bool& targetExists) {
  targetExists = false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) {
    targetExists = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) {
    targetExists = true;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) { Load(); }

void PreferenceStore::Load() {
  std::error_code ec;
  fs::file_status status = fs::symlink_status(file_, ec);
  if (status.type() == fs::file_type::not_found) return;  // a fresh installation

  std::string problem;
  if (ec) {
    problem = ec.message();
  } else {
    std::string text;
    problem = ReadWholeFile(file_, text);
    if (problem.empty()) {
      json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (parsed.is_discarded()) {
        problem = "it is not valid JSON";
      } else if (!parsed.is_object()) {
        problem = "it does not hold a JSON object";
      } else {
        values_ = std::move(parsed);
        return;
      }
    }
  }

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
  return value->get<float>();
}

std::string PreferenceStore::GetString(std::string_view key) const {
  const json* value = Find(key);
  if (value == nullptr || !value->is_string()) return {};
  return value->get<std::string>();
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  Trace("pref.set", std::string(key) + " " + FormatNumber(value));
  Save();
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
  values_[std::string(key)] = decimal;
  Trace("pref.set", std::string(key) + " " + FormatNumber(decimal));
  Save();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  Trace("pref.set", std::string(key) + " " + std::string(value));
  Save();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void PreferenceStore::Save() {
  if (!mayWrite_) return;
  // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
  std::string text = values_.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  std::string failure = WriteDurably(text);
  if (failure.empty()) {
    writeFailing_ = false;
  } else {
    WarnWriteFailed(failure);
  }
}

std::string PreferenceStore::WriteDurably(const std::string& text) const {
  fs::path folder = file_.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
  }
  fs::path temp = file_;
  temp += ".tmp";

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoText(("cannot create " + temp.string()).c_str());
  std::string failure;
  if (!WriteAll(fd, text)) {
    failure = ErrnoText(("cannot write " + temp.string()).c_str());
  } else if (::fsync(fd) != 0) {
    failure = ErrnoText(("cannot flush " + temp.string()).c_str());
  }
  if (::close(fd) != 0 && failure.empty()) {
    failure = ErrnoText(("cannot close " + temp.string()).c_str());
  }
  if (failure.empty() && ::rename(temp.c_str(), file_.c_str()) != 0) {
    failure = ErrnoText(("cannot replace " + file_.string()).c_str());
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    return failure;
  }

  // The rename itself is only durable once the folder is flushed.
  fs::path folderToFlush = folder.empty() ? fs::path(".") : folder;
  int dirFd = ::open(folderToFlush.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return ErrnoText(("cannot open folder " + folderToFlush.string()).c_str());
  // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
  if (::fsync(dirFd) != 0 && errno != EINVAL) {
    failure = ErrnoText(("cannot flush folder " + folderToFlush.string()).c_str());
  }
  ::close(dirFd);
  return failure;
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
