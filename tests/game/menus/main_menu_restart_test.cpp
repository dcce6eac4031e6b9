// Restarts of the game on one device: each tests/scenarios/menus/restart/NAME.run1 / NAME.run2
// pair is played as two runs of `swordplay run --data DIR` on one fresh folder; both must pass.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays pairs of scenario scripts through the built binary, as two processes that share one
// temporary data folder, so the second run knows only what the first left on disk. Pairs lists the
// scripts by their .run1 files, and an exit status of 0 counts as a pass.
fs::path RestartFolder() {
  return fs::path(SWORDPLAY_SOURCE_DIR) / "tests/scenarios/menus/restart";
}

std::vector<std::string> Pairs() {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code turns a missing folder into an empty list instead of an exception during test
  // registration; ThereAreSome then fails and names the folder.
  for (const auto& entry : fs::directory_iterator(RestartFolder(), ec)) {
    if (entry.path().extension() == ".run1") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh data folder of its own, removed afterwards.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "swordplay-restart-XXXXXX").string();
    // mkdtemp writes the final name into the buffer itself. On failure the path stays empty, which
    // the test asserts against.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

int RunGame(const fs::path& script, const fs::path& data) {
  const std::string command = std::string("'") + SWORDPLAY_BINARY + "' run '" + script.string() +
                              "' --data '" + data.string() + "'";
  const int status = std::system(command.c_str());
  // A run ended by a signal has no exit code and becomes -1, so it can't pass as 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Restart : public ::testing::TestWithParam<std::string> {};

TEST_P(Restart, BothRunsPassOnTheSameFolder) {
  const std::string& name = GetParam();
  DataFolder data;
  ASSERT_FALSE(data.Path().empty());
  ASSERT_EQ(RunGame(RestartFolder() / (name + ".run1"), data.Path()), 0) << "first run";
  // Names the missing partner before the program is asked to play it.
  ASSERT_TRUE(fs::exists(RestartFolder() / (name + ".run2"))) << "no second run for " << name;
  EXPECT_EQ(RunGame(RestartFolder() / (name + ".run2"), data.Path()), 0) << "second run";
}

INSTANTIATE_TEST_SUITE_P(MainMenu, Restart, ::testing::ValuesIn(Pairs()),
                         [](const auto& info) { return info.param; });

TEST(RestartPairs, ThereAreSome) { EXPECT_FALSE(Pairs().empty()) << RestartFolder(); }

}  // namespace
