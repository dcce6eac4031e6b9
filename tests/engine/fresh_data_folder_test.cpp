// A run without a data folder gets a new one of its own, or fails with a clear message: it never
// uses the shared temporary folder itself, where the next fresh run would find its store.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/engine.h"

namespace engine {
namespace {

// Sets TMPDIR for one test and puts the old value back.
class TmpDir {
 public:
  explicit TmpDir(const std::string& value) {
    if (const char* old = ::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", value.c_str(), 1);
  }
  ~TmpDir() {
    if (old_) {
      ::setenv("TMPDIR", old_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(FreshDataFolder, IsANewFolderInsideTheTemporaryOneAndGoesWithTheEngine) {
  std::filesystem::path made;
  {
    Engine engine;
    made = engine.DataDir();
    EXPECT_EQ(made.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_TRUE(made.filename().string().starts_with("swordplay-")) << made;
    EXPECT_TRUE(std::filesystem::is_directory(made));
  }
  EXPECT_FALSE(std::filesystem::exists(made));
}

// Places where no folder can be made: a folder that takes no new entries, a regular file.
TEST(FreshDataFolder, WhenNoneCanBeMadeTheEngineFailsWithAClearMessage) {
  for (const char* place : {"/proc/self", "/proc/self/status"}) {
    TmpDir tmp(place);
    try {
      Engine engine;
      ADD_FAILURE() << place << ": the engine started with data folder " << engine.DataDir();
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot make a fresh data folder"), std::string::npos)
          << place << ": " << e.what();
    }
    // A failed start leaves no engine behind: the next one can start.
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  }
  Engine after;
  EXPECT_EQ(&Engine::Current(), &after);
}

}  // namespace
}  // namespace engine
