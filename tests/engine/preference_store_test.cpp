#include "engine/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>

#include "engine/engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> FolderContents(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "data" / "preferences.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(PreferenceStoreTest, UnsetKeysReadAsZeroAndEmpty) {
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("Level"), 0);
  EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
  EXPECT_EQ(store.GetString("Name"), "");
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_TRUE(store.OpenWarning().empty());
  EXPECT_EQ(store.File(), file_);
  EXPECT_FALSE(fs::exists(file_)) << "opening alone must not create the file";
}

TEST_F(PreferenceStoreTest, SetValuesReadBackAndSurviveReopenWithTheirKinds) {
  {
    PreferenceStore store(file_);
    store.SetInt("Level", 7);
    store.SetInt("Negative", -42);
    store.SetFloat("Volume", 0.1f);
    store.SetFloat("Whole", 1.0f);
    store.SetString("Name", "Knight \"one\"\n");
    EXPECT_EQ(store.GetInt("Level"), 7);
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store.GetString("Name"), "Knight \"one\"\n");
  }
  ASSERT_TRUE(fs::exists(file_)) << "the data folder is created on the first write";
  PreferenceStore reopened(file_);
  EXPECT_TRUE(reopened.OpenWarning().empty());
  EXPECT_EQ(reopened.GetInt("Level"), 7);
  EXPECT_EQ(reopened.GetInt("Negative"), -42);
  EXPECT_EQ(reopened.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(reopened.GetFloat("Whole"), 1.0f);
  EXPECT_EQ(reopened.GetString("Name"), "Knight \"one\"\n");
  // Kinds survive: a whole float stays a float, so it does not read as an integer.
  EXPECT_EQ(reopened.GetInt("Whole"), 0);
  EXPECT_EQ(reopened.GetInt("Volume"), 0);
  EXPECT_EQ(reopened.GetString("Level"), "");
  // An integer also reads as a float.
  EXPECT_EQ(reopened.GetFloat("Level"), 7.0f);
  // The file shows floats in their short form.
  EXPECT_NE(ReadFile(file_).find("0.1"), std::string::npos);
  EXPECT_EQ(ReadFile(file_).find("0.100000"), std::string::npos);
}

TEST_F(PreferenceStoreTest, ExtremeIntegersRoundTrip) {
  {
    PreferenceStore store(file_);
    store.SetInt("Max", 2147483647);
    store.SetInt("Min", -2147483647 - 1);
  }
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Max"), 2147483647);
  EXPECT_EQ(reopened.GetInt("Min"), -2147483647 - 1);
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsOrOutOfRangeReadAsZero) {
  fs::create_directories(file_.parent_path());
  WriteFile(file_, R"({"Big": 99999999999, "Flag": true, "List": [1], "Nothing": null})");
  PreferenceStore store(file_);
  EXPECT_TRUE(store.OpenWarning().empty());
  for (const char* key : {"Big", "Flag", "List", "Nothing"}) {
    EXPECT_EQ(store.GetInt(key), 0) << key;
    EXPECT_EQ(store.GetString(key), "") << key;
    EXPECT_TRUE(store.HasKey(key)) << key;
  }
  EXPECT_EQ(store.GetFloat("Flag"), 0.0f);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesItForGood) {
  {
    PreferenceStore store(file_);
    store.SetInt("Tutorial", 1);
    store.SetInt("Coins", 30);
    EXPECT_TRUE(store.HasKey("Tutorial"));
    store.DeleteKey("Tutorial");
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("Tutorial"));
    EXPECT_EQ(store.GetInt("Tutorial"), 0);
  }
  PreferenceStore reopened(file_);
  EXPECT_FALSE(reopened.HasKey("Tutorial"));
  EXPECT_EQ(reopened.GetInt("Coins"), 30);
}

TEST_F(PreferenceStoreTest, NonFiniteFloatIsStoredAsZero) {
  testing::internal::CaptureStderr();
  {
    PreferenceStore store(file_);
    store.SetFloat("Volume", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Volume"), std::string::npos);
  PreferenceStore reopened(file_);
  EXPECT_TRUE(reopened.OpenWarning().empty());
  EXPECT_EQ(reopened.GetFloat("Volume"), 0.0f);
}

TEST_F(PreferenceStoreTest, EveryWriteIsTracedWithItsValue) {
  Engine engine(EngineConfig{.dataDir = folder_ / "data"});
  PreferenceStore store(file_);
  engine.Log().Mark();
  store.SetInt("Level", 7);
  store.SetFloat("Whole", 1.0f);
  store.SetFloat("Half", 0.5f);
  store.SetFloat("Volume", 0.1f);  // the float's own shortest form, not its double's
  store.SetString("Name", "Knight");
  for (const char* line : {"pref.set Level 7", "pref.set Whole 1", "pref.set Half 0.5",
                           "pref.set Volume 0.1", "pref.set Name Knight"}) {
    EXPECT_TRUE(engine.Log().HasLineSinceMark(line)) << line;
  }
}

struct UnreadableCase {
  const char* name;
  const char* content;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class UnreadableFileTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsSetAsideWithAWarningAndPlayStartsEmpty) {
  fs::create_directories(file_.parent_path());
  const std::string content = GetParam().content;
  WriteFile(file_, content);
  fs::path existing = file_.string() + ".unreadable-1";
  WriteFile(existing, "an earlier one");

  testing::internal::CaptureStderr();
  PreferenceStore store(file_);
  std::string stderrText = testing::internal::GetCapturedStderr();

  fs::path setAside = file_.string() + ".unreadable-2";
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level"), 0);
  const std::string& warning = store.OpenWarning();
  EXPECT_NE(warning.find(file_.string()), std::string::npos) << warning;
  EXPECT_NE(warning.find(setAside.string()), std::string::npos) << warning;
  EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(stderrText, warning + "\n");
  ASSERT_TRUE(fs::exists(setAside));
  EXPECT_EQ(ReadFile(setAside), content);
  EXPECT_EQ(ReadFile(existing), "an earlier one") << "an earlier set-aside file is kept";

  store.SetInt("Level", 2);
  EXPECT_EQ(ReadFile(setAside), content);
  PreferenceStore reopened(file_);
  EXPECT_TRUE(reopened.OpenWarning().empty());
  EXPECT_EQ(reopened.GetInt("Level"), 2);
}

INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"Garbage", "not json at all \x01\xff"},
                                           UnreadableCase{"Empty", ""},
                                           UnreadableCase{"Truncated", "{\"Level\": 3, \"Co"},
                                           UnreadableCase{"NotAnObject", "[1, 2, 3]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, FolderInPlaceOfTheFileIsSetAside) {
  fs::create_directories(file_);
  WriteFile(file_ / "inside", "kept");
  testing::internal::CaptureStderr();
  PreferenceStore store(file_);
  testing::internal::GetCapturedStderr();
  fs::path setAside = file_.string() + ".unreadable-1";
  EXPECT_NE(store.OpenWarning().find(setAside.string()), std::string::npos);
  EXPECT_EQ(ReadFile(setAside / "inside"), "kept");
}

TEST_F(PreferenceStoreTest, FailedWriteWarnsOnceAndKeepsTheValueInMemory) {
  // A plain file where the data folder should be: no folder can be made there, even for root.
  WriteFile(folder_ / "blocker", "");
  fs::path file = folder_ / "blocker" / "preferences.json";
  testing::internal::CaptureStderr();
  PreferenceStore store(file);
  store.SetInt("Level", 3);
  store.SetFloat("Volume", 0.5f);
  std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.GetInt("Level"), 3);
  EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
  EXPECT_NE(stderrText.find("could not be saved"), std::string::npos) << stderrText;
  EXPECT_NE(stderrText.find(file.string()), std::string::npos) << stderrText;
  EXPECT_EQ(stderrText.find("could not be saved"), stderrText.rfind("could not be saved"))
      << "one warning, not one per write";
}

// A writer killed at any moment leaves a whole store: the old one or the new one.
TEST_F(PreferenceStoreTest, KilledWriterLeavesAWholeStore) {
  for (int round = 0; round < 5; ++round) {
    {
      PreferenceStore seed(file_);
      seed.SetInt("Count", 0);
      seed.SetString("Echo", "0");
    }
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      PreferenceStore store(file_);
      for (int i = 1; i < 1000000; ++i) {
        store.SetInt("Count", i);
        store.SetString("Echo", std::to_string(i));
        if (i == 1) {
          char byte = 1;
          (void)!::write(ready[1], &byte, 1);
        }
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(1000 + round * 1500));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    PreferenceStore reader(file_);
    EXPECT_TRUE(reader.OpenWarning().empty()) << reader.OpenWarning();
    int count = reader.GetInt("Count");
    EXPECT_GE(count, 1) << "the child's first write was durable";
    // The two keys are written one after the other, so the echo is the count or one behind it.
    std::string echoText = reader.GetString("Echo");
    ASSERT_FALSE(echoText.empty());
    int echo = std::stoi(echoText);
    EXPECT_TRUE(echo == count || echo == count - 1) << count << " " << echo;

    // A temporary file left by the killed writer is replaced by the next write, never loaded.
    reader.SetInt("Count", 0);
    EXPECT_EQ(FolderContents(file_.parent_path()), std::set<std::string>{"preferences.json"});
  }
}

}  // namespace
}  // namespace engine
