#pragma once
// A fresh, empty folder under the temporary directory, removed with everything in it when the
// value goes. Tests that run one engine after another on the same data make one of these and
// hand it to each engine, since an engine removes only the folder it made itself.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testing_support {

class DataFolder {
 public:
  DataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "swordplay-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
