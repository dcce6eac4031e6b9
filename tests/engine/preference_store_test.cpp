#include "engine/preference_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, which the two-writer test takes to mean
// that no store exists yet.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before this returns. Parent folders are not created; without them nothing is written
// and no error is reported.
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

// Runs `body` in a child process; true when it exits with 0 within `limit`. A child still running
// then is killed, so a test of something that could block never hangs the suite.
bool FinishesInChild(const std::function<void()>& body, std::chrono::milliseconds limit) {
  // The child leaves through _exit, so it never returns into the test runner or runs its exit
  // handlers. A failed GoogleTest check inside `body` stays in the child's memory: only the exit
  // status reaches the parent, so `body` must turn its findings into one.
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    body();
    ::_exit(0);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child is still running, so the loop polls about
  // every 5 ms. After the deadline the child is killed and then waited for, which keeps it from
  // staying behind as a zombie.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // WIFEXITED is false for a child ended by a signal, so a crash counts as failure too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Tells whether a file was replaced or left alone: a store written to a new file and renamed into
// place brings a new inode number. 0 stands for a path that cannot be examined.
ino_t Inode(const fs::path& path) {
  struct stat info = {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in this string, so afterwards `pattern` holds the
    // name of the folder really made.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "data" / "preferences.json";
  }
  void TearDown() override {
    // The error_code overload reports failure without throwing, so a cleanup problem cannot end
    // the test with an exception.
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
    // The inner scope destroys this store before the file is opened again, so the later reads can
    // only come from disk.
    PreferenceStore store(file_);
    store.SetInt("Level", 7);
    store.SetInt("Negative", -42);
    store.SetFloat("Volume", 0.1f);
    store.SetFloat("Whole", 1.0f);
    // Quotes and a newline have to be escaped in JSON, so this value checks the escaping in both
    // directions.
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
  // Exact comparison is intended: the short text 0.1 must parse back to the very same float.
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
  // Catches fixed six-digit output and also the float widened to double, 0.10000000149..., since
  // both contain this text.
  EXPECT_EQ(ReadFile(file_).find("0.100000"), std::string::npos);
}

TEST_F(PreferenceStoreTest, ExtremeIntegersRoundTrip) {
  {
    PreferenceStore store(file_);
    store.SetInt("Max", 2147483647);
    // 2147483648 does not fit an int, so the smallest value is written as a subtraction.
    store.SetInt("Min", -2147483647 - 1);
  }
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Max"), 2147483647);
  EXPECT_EQ(reopened.GetInt("Min"), -2147483647 - 1);
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsOrOutOfRangeReadAsZero) {
  fs::create_directories(file_.parent_path());
  // All three are legal JSON of kinds the store accepts, so the file is kept. Big is over the int
  // maximum of 2147483647, Text is a string that must not be converted to 7, and Huge fits a
  // double but not a float.
  WriteFile(file_, R"({"Big": 99999999999, "Text": "7", "Huge": 1e300})");
  PreferenceStore store(file_);
  EXPECT_TRUE(store.OpenWarning().empty());
  for (const char* key : {"Big", "Text", "Huge"}) {
    EXPECT_EQ(store.GetInt(key), 0) << key;
    // HasKey tells a value that reads as 0 from a key that is not there.
    EXPECT_TRUE(store.HasKey(key)) << key;
  }
  EXPECT_EQ(store.GetString("Big"), "");
  // Floats beyond a float's range read as 0, never as infinity.
  EXPECT_EQ(store.GetFloat("Text"), 0.0f);
  EXPECT_EQ(store.GetFloat("Huge"), 0.0f);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesItForGood) {
  {
    PreferenceStore store(file_);
    store.SetInt("Tutorial", 1);
    store.SetInt("Coins", 30);
    EXPECT_TRUE(store.HasKey("Tutorial"));
    store.DeleteKey("Tutorial");
    // Deleting a key that was never set must do no harm to the others.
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
    // JSON has no way to write infinity, so storing it as it is would endanger the whole file. The
    // reopen below shows that the file stays readable, and the captured text must name the key.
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
  // The mark limits the search to lines logged after this point. The store is not handed the
  // engine, yet its writes must show up in that engine's log.
  engine.Log().Mark();
  store.SetInt("Level", 7);
  // Traced as plain 1, although the value remains a float in the store.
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

// Only the parameter interface is added, because PreferenceStoreTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class UnreadableFileTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsSetAsideWithAWarningAndPlayStartsEmpty) {
  fs::create_directories(file_.parent_path());
  const std::string content = GetParam().content;
  WriteFile(file_, content);
  // Taking number 1 in advance forces the store to look for the next free number, so the new file
  // must become number 2 and the older one must survive.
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
  // Equality, not a search: the warning is printed exactly once and nothing else goes to stderr.
  EXPECT_EQ(stderrText, warning + "\n");
  ASSERT_TRUE(fs::exists(setAside));
  EXPECT_EQ(ReadFile(setAside), content);
  EXPECT_EQ(ReadFile(existing), "an earlier one") << "an earlier set-aside file is kept";

  // The first write after the set-aside must create a new file at the original path and leave the
  // rescued bytes as they were.
  store.SetInt("Level", 2);
  EXPECT_EQ(ReadFile(setAside), content);
  PreferenceStore reopened(file_);
  EXPECT_TRUE(reopened.OpenWarning().empty());
  EXPECT_EQ(reopened.GetInt("Level"), 2);
}

// The first three are not valid JSON and the next two are valid but not objects. The last four are
// objects holding a kind the store has no setter for: one such value sets the whole file aside,
// whereas an out-of-range number only reads as 0.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"Garbage", "not json at all \x01\xff"},
                                           UnreadableCase{"Empty", ""},
                                           UnreadableCase{"Truncated", "{\"Level\": 3, \"Co"},
                                           UnreadableCase{"NotAnObject", "[1, 2, 3]"},
                                           UnreadableCase{"Number", "3"},
                                           UnreadableCase{"Flag", R"({"Level": true})"},
                                           UnreadableCase{"Nothing", R"({"Level": null})"},
                                           UnreadableCase{"List", R"({"Level": [1]})"},
                                           UnreadableCase{"Nested", R"({"a": {"b": 1}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, FolderInPlaceOfTheFileIsSetAside) {
  // Makes a folder at the store's own path. The store must move it whole, so the file inside is
  // still found under the new name.
  fs::create_directories(file_);
  WriteFile(file_ / "inside", "kept");
  testing::internal::CaptureStderr();
  PreferenceStore store(file_);
  // Ends the capture and drops the text, which keeps the expected warning out of the test output.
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
  // The first and last match coincide only if the phrase occurs once, although both the SetInt and
  // the SetFloat failed to save. The check above rules out that both searches found nothing.
  EXPECT_EQ(stderrText.find("could not be saved"), stderrText.rfind("could not be saved"))
      << "one warning, not one per write";
}

// Another process holding the lock (`flock -x preferences.json.lock sleep 4`) never makes a write
// hang: after a bounded wait the write is skipped with one warning and the value stays in memory;
// the next write, once the lock is free, writes it too. Run in a child so that a write that
// waits without a limit fails the test instead of hanging it.
TEST_F(PreferenceStoreTest, AHeldLockSkipsTheWriteAfterABoundedWaitAndTheNextWriteCatchesUp) {
  fs::create_directories(file_.parent_path());
  { PreferenceStore(file_).SetInt("Level", 1); }
  const fs::path warnings = folder_ / "stderr.txt";
  bool finished = FinishesInChild(
      [&] {
        if (!std::freopen(warnings.c_str(), "w", stderr)) ::_exit(3);
        // A description of its own: its lock conflicts with the store's.
        int holder = ::open((file_.string() + ".lock").c_str(), O_RDWR);
        if (holder < 0 || ::flock(holder, LOCK_EX) != 0) ::_exit(4);
        PreferenceStore store(file_);
        const auto start = std::chrono::steady_clock::now();
        store.SetInt("Level", 2);
        store.SetInt("Coins", 5);
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(2)) ::_exit(5);
        if (store.GetInt("Level") != 2 || store.GetInt("Coins") != 5) ::_exit(6);
        if (PreferenceStore(file_).GetInt("Level") != 1) ::_exit(7);  // nothing written
        ::flock(holder, LOCK_UN);
        store.SetFloat("Volume", 0.5f);
        std::fflush(stderr);
        ::_exit(0);
      },
      std::chrono::seconds(10));
  EXPECT_TRUE(finished) << "a held lock made a write hang, or a value was lost";
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Level"), 2);
  EXPECT_EQ(reopened.GetInt("Coins"), 5);
  EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
  const std::string text = ReadFile(warnings);
  EXPECT_NE(text.find("another process holds"), std::string::npos) << text;
  EXPECT_EQ(text.find("could not be saved"), text.rfind("could not be saved")) << text;
}

// A writer killed at any moment leaves a whole store: the old one or the new one.
TEST_F(PreferenceStoreTest, KilledWriterLeavesAWholeStore) {
  for (int round = 0; round < 5; ++round) {
    {
      // Puts both keys back to 0 in every round, so a count of 1 or more later on can only come
      // from this round's child.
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
        // One byte goes out after the first Count and Echo pair is written, so the parent cannot
        // kill the child before there is something to find.
        if (i == 1) {
          char byte = 1;
          (void)!::write(ready[1], &byte, 1);
        }
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    // The parent has closed its copy of the write end, so if the child dies early the read returns
    // 0 and fails the check rather than waiting forever.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(1000 + round * 1500));
    ::kill(child, SIGKILL);
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. The delay before it grows
    // from 1 ms to 7 ms over the five rounds, which moves the point of interruption. Waiting for
    // the child here ensures that nothing writes while the file is examined.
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
    // A kill between the two calls leaves, for example, Count 8 with Echo "7". Any wider gap would
    // mean a lost or mixed write.
    EXPECT_TRUE(echo == count || echo == count - 1) << count << " " << echo;

    // A temporary file left by the killed writer is replaced by the next write, never loaded.
    reader.SetInt("Count", 0);
    // The comparison is exact: besides the store only its lock file may remain, so a leftover
    // temporary file fails it.
    EXPECT_EQ(FolderContents(file_.parent_path()),
              (std::set<std::string>{"preferences.json", "preferences.json.lock"}));
  }
}

TEST_F(PreferenceStoreTest, DeeplyNestedFileIsSetAsideAndTheNextWriteIsSmall) {
  fs::create_directories(file_.parent_path());
  // Two runs of 100000 brackets stay well under the 1 MiB cap, so the refusal has to come from the
  // nesting and not from the size.
  const size_t depth = 100000;  // 200 KB of brackets
  WriteFile(file_, "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}");
  testing::internal::CaptureStderr();
  PreferenceStore store(file_);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(store.OpenWarning().find("nested"), std::string::npos) << store.OpenWarning();
  EXPECT_FALSE(store.HasKey("a"));
  store.SetInt("Level", 2);
  // The new file holds just the one key; nothing of the refused text is carried over.
  EXPECT_LT(fs::file_size(file_), 100u);
  EXPECT_EQ(PreferenceStore(file_).GetInt("Level"), 2);
}

TEST_F(PreferenceStoreTest, FileOverTheSizeCapIsSetAside) {
  fs::create_directories(file_.parent_path());
  // Valid, flat, and one byte too big.
  const std::string frame = R"({"Name": ""})";
  WriteFile(file_, R"({"Name": ")" +
                       std::string(PreferenceStore::kMaxFileBytes - frame.size() + 1, 'x') +
                       R"("})");
  ASSERT_EQ(fs::file_size(file_), PreferenceStore::kMaxFileBytes + 1);
  testing::internal::CaptureStderr();
  PreferenceStore store(file_);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(store.OpenWarning().find("larger than 1 MiB"), std::string::npos)
      << store.OpenWarning();
  EXPECT_TRUE(fs::exists(file_.string() + ".unreadable-1"));
  EXPECT_FALSE(store.HasKey("Name"));
}

// `make` plants the obstacle at the store's path, and `problem` is the phrase the warning must
// contain.
struct NotRegularCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* problem;
};

void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.name; }

class NotRegularStoreTest : public PreferenceStoreTest,
                            public ::testing::WithParamInterface<NotRegularCase> {};

// Opening must neither block (a FIFO waits for a writer) nor read without end (/dev/zero); the
// file is set aside with the clear warning and play starts empty.
TEST_P(NotRegularStoreTest, IsRefusedAtOnceAndSetAside) {
  fs::create_directories(file_.parent_path());
  GetParam().make(file_);
  const fs::path file = file_;
  const std::string problem = GetParam().problem;
  EXPECT_TRUE(FinishesInChild(
      [&] {
        ::close(2);  // the warning is checked below, in this process
        // Opened in the child because a wrong implementation would hang here, and the five-second
        // limit then ends only the child.
        PreferenceStore store(file);
        bool ok = store.OpenWarning().find(problem) != std::string::npos && !store.HasKey("x");
        // A write must work after the set-aside, and the second store in the exit line proves it
        // reached a readable file. Every finding is folded into the exit code, 0 or 1.
        store.SetInt("Level", 1);
        ::_exit(ok && PreferenceStore(file).GetInt("Level") == 1 ? 0 : 1);
      },
      std::chrono::seconds(5)));
  // symlink_status looks at the link itself. Following it would describe the target, which says
  // nothing about whether the link was moved.
  EXPECT_TRUE(fs::exists(fs::symlink_status(file_.string() + ".unreadable-1")));
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceStore, NotRegularStoreTest,
    ::testing::Values(
        NotRegularCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                       "not a regular file"},
        NotRegularCase{"LinkToDevZero",
                       [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                       "symbolic link"},
        NotRegularCase{"LinkToAFile",
                       [](const fs::path& f) {
                         // The target is a valid store holding x, so a store that followed the
                         // link would report that key and fail the check in the child.
                         WriteFile(f.string() + ".target", R"({"x": 1})");
                         fs::create_symlink(f.string() + ".target", f);
                       },
                       "symbolic link"}),
    [](const auto& info) { return std::string(info.param.name); });

// Links planted under the writer's temporary names (another process's, and the very name this
// process writes first) are removed as stale, never written through.
TEST_F(PreferenceStoreTest, PlantedTemporaryLinkIsNeverFollowed) {
  fs::create_directories(file_.parent_path());
  const fs::path victim = folder_ / "victim";
  WriteFile(victim, "precious");
  const std::vector<fs::path> planted{file_.string() + ".tmp", file_.string() + ".tmp-1-1",
                                      file_.string() + ".tmp-" + std::to_string(::getpid()) + "-1"};
  for (const fs::path& link : planted) fs::create_symlink(victim, link);
  PreferenceStore store(file_);
  store.SetInt("Level", 4);
  // Opening any of the three links for writing would have changed this text.
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_EQ(PreferenceStore(file_).GetInt("Level"), 4);
  EXPECT_TRUE(fs::is_symlink(planted[0])) << "not a temporary name of the store's: left alone";
  for (size_t i = 1; i < planted.size(); ++i) {
    EXPECT_FALSE(fs::is_symlink(planted[i])) << planted[i];
  }
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
  // Both stores open before the file exists, so neither starts out knowing the other's keys. Each
  // write must first take in what is on disk: a store that wrote only its own memory would erase
  // Coins or Level.
  PreferenceStore first(file_);
  PreferenceStore second(file_);
  first.SetInt("Level", 3);
  second.SetInt("Coins", 40);
  first.SetString("Name", "Knight");
  // Name was written after this store's last change, so the delete has to find it on disk.
  second.DeleteKey("Name");
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Level"), 3);
  EXPECT_EQ(reopened.GetInt("Coins"), 40);
  EXPECT_FALSE(reopened.HasKey("Name"));
  // A write takes up what the other store wrote.
  EXPECT_EQ(first.GetInt("Coins"), 40);
}

// A scratch store (one in the engine's own temporary folder) skips only the flushes: every change
// is on disk, whole, when it returns, two stores on one file still keep each other's keys, and no
// temporary file is left behind.
TEST_F(PreferenceStoreTest, ScratchStoresStillWriteEveryChangeWhole) {
  using Durability = PreferenceStore::Durability;
  PreferenceStore first(file_, Durability::Scratch);
  PreferenceStore second(file_, Durability::Scratch);
  first.SetInt("Level", 3);
  // A separate store reads while the first is still open, so the value cannot be waiting for a
  // destructor or a later save.
  EXPECT_EQ(PreferenceStore(file_).GetInt("Level"), 3);
  second.SetString("Name", "Knight");
  first.SetFloat("Volume", 0.5f);
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Level"), 3);
  EXPECT_EQ(reopened.GetString("Name"), "Knight");
  EXPECT_FLOAT_EQ(reopened.GetFloat("Volume"), 0.5f);
  for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST(EngineStoreTest, TheEnginesOwnFolderHoldsEachChangeAsItIsMade) {
  Engine engine;  // no data folder given: a temporary one of its own
  engine.Prefs().SetInt("Level", 2);
  // Read while the engine is still alive, so saving only at shutdown would fail this.
  EXPECT_EQ(PreferenceStore(engine.DataDir() / "preferences.json").GetInt("Level"), 2);
}

TEST_F(PreferenceStoreTest, UnchangedValueIsTracedButNotWrittenAgain) {
  Engine engine(EngineConfig{.dataDir = folder_ / "data"});
  PreferenceStore store(file_);
  store.SetInt("Level", 3);
  store.SetFloat("Volume", 0.1f);
  store.SetString("Name", "Knight");
  const ino_t written = Inode(file_);
  // Without this, a missing file would give 0 both times and the comparison below would pass
  // without proving anything.
  ASSERT_NE(written, 0u);
  engine.Log().Mark();
  store.SetInt("Level", 3);
  store.SetFloat("Volume", 0.1f);
  store.SetString("Name", "Knight");
  store.DeleteKey("NeverSet");
  EXPECT_EQ(Inode(file_), written) << "every write replaces the file, so it was written again";
  for (const char* line : {"pref.set Level 3", "pref.set Volume 0.1", "pref.set Name Knight"}) {
    EXPECT_TRUE(engine.Log().HasLineSinceMark(line)) << line;
  }
  // The counterpart: a real change must give a new inode, which shows that the check above is able
  // to notice a write.
  store.SetInt("Level", 4);
  EXPECT_NE(Inode(file_), written);
}

// Two processes write one folder at once and are killed again and again. Every read of the live
// file, by the survivors and by this process, finds one whole store, and a write acknowledged
// (its call returned) is never lost: each writer's counter on disk never falls below the last
// value it acknowledged. SWORDPLAY_STORE_KILLS sets the number of kills (default 150).
TEST_F(PreferenceStoreTest, TwoWritersKilledAgainAndAgainNeitherTearNorLoseWrites) {
  const char* env = std::getenv("SWORDPLAY_STORE_KILLS");
  // Text that is not a number becomes 0 in atoi and is raised to 1, so at least one kill takes
  // place.
  const int kills = env ? std::max(1, std::atoi(env)) : 150;
  fs::create_directories(file_.parent_path());
  constexpr int kWriters = 2;
  const std::string counter[kWriters] = {"Writer0", "Writer1"};
  // The highest value read from each writer's pipe. It only rises, and it carries over when a
  // writer is killed and started again.
  int acked[kWriters] = {0, 0};
  pid_t pids[kWriters] = {-1, -1};
  int pipes[kWriters] = {-1, -1};

  auto start = [&](int w) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      ::close(2);  // a store set aside would warn; the parent counts those files
      PreferenceStore store(file_);
      // A restarted writer continues from the value on disk, so its counter keeps climbing. If 41
      // was saved but the kill came before its acknowledgement, the parent still holds 40 and the
      // next writer begins at 42.
      for (int n = store.GetInt(counter[w]) + 1;; ++n) {
        store.SetInt(counter[w], n);
        store.SetString("Last", counter[w]);                        // a key both write
        // Sent only after both calls have returned, so each number in the pipe stands for a
        // finished write. An int is far below the size up to which pipe writes are atomic, so the
        // parent does not see half a number.
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(1);  // acknowledged
      }
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    pids[w] = child;
    pipes[w] = fds[0];
  };
  // Takes every waiting acknowledgement. The read end is non-blocking, so the loop stops at an
  // empty pipe instead of waiting for the writer.
  auto drain = [&](int w) {
    int n = 0;
    while (::read(pipes[w], &n, sizeof n) == sizeof n) acked[w] = std::max(acked[w], n);
  };
  int torn = 0, lost = 0, reads = 0;
  auto check = [&] {
    // The acknowledged values must be noted before the file is read. In the other order, a writer
    // could save and acknowledge 8 after the text with 7 was read, and a good store would be
    // counted as having lost a write.
    int before[kWriters];
    for (int w = 0; w < kWriters; ++w) {
      drain(w);
      before[w] = acked[w];
    }
    std::string text = ReadFile(file_);
    if (text.empty()) return;  // nothing written yet
    ++reads;
    // The false argument turns off exceptions: broken text gives a discarded value, which is
    // counted as torn.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      ++torn;
      return;
    }
    for (int w = 0; w < kWriters; ++w) {
      // A missing key counts as 0, so a counter that vanishes after being acknowledged is counted
      // as lost. A higher value on disk is fine, as the writer may be ahead of its
      // acknowledgements.
      if (doc.value(counter[w], 0) < before[w]) ++lost;
    }
  };

  // The fixed seed repeats the same choice of victims and delays in every run; where each kill
  // lands in a write still depends on scheduling.
  std::mt19937 random(12);
  for (int w = 0; w < kWriters; ++w) start(w);
  for (int k = 0; k < kills; ++k) {
    const int w = static_cast<int>(random() % kWriters);
    // Each round reads the file continuously for 500 to 4499 microseconds while both writers are
    // at work, then kills one of them.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(500 + random() % 4000);
    while (std::chrono::steady_clock::now() < until) check();
    ::kill(pids[w], SIGKILL);
    ::waitpid(pids[w], nullptr, 0);
    // Bytes already in the pipe outlive the killed writer, so its last acknowledgements are
    // collected before the pipe is closed and start() replaces the descriptor.
    drain(w);
    ::close(pipes[w]);
    start(w);
  }
  for (int w = 0; w < kWriters; ++w) {
    ::kill(pids[w], SIGKILL);
    ::waitpid(pids[w], nullptr, 0);
    drain(w);
    ::close(pipes[w]);
  }
  // Both writers are now dead and their pipes emptied, so this last check holds the final file
  // against everything they acknowledged.
  check();
  int setAside = 0;
  for (const std::string& name : FolderContents(file_.parent_path())) {
    // The comparison adds 1 for each set-aside file. The writers' stderr is closed, so these names
    // are the only sign that one of them refused the store.
    setAside += name.find(".unreadable-") != std::string::npos;
  }
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(setAside, 0) << "a writer found a torn store";
  EXPECT_EQ(lost, 0) << "of " << reads << " reads";
  // Guards against an empty success: with no acknowledged write, nothing could be counted as lost.
  EXPECT_GT(acked[0] + acked[1], 0) << "the writers made progress";
  std::printf("%d kills, %d reads, %d torn, %d set aside, %d lost, %d + %d writes acknowledged\n",
              kills, reads, torn, setAside, lost, acked[0], acked[1]);
}

}  // namespace
}  // namespace engine
